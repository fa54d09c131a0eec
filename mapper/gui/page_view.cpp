/*
 * Shows one project page scaled to the view and turns mouse and key input into edits of its
 * regions. The scaled copy in scaled_ holds the regions in view coordinates under the same indexes
 * as the page, and a drag changes only that copy while it runs. When a gesture or key press ends,
 * the rectangles that differ from their start are converted to page coordinates and go through the
 * undo history, and the host is then told. After undo or redo the path runs the other way:
 * ReloadRegions brings the copy back in step with the project. The selection holds region indexes,
 * one of them the primary, which handles and align modes refer to.
 */
#include "mapper/gui/page_view.h"

#include "mapper/editing/view_sampling.h"
#include "mapper/gui/dialogs/function_dialog.h"
#include "mapper/gui/mode_pictures.h"
#include "suite/gui/utf8_text.h"

#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vistrel {

using suite::ToWx;
namespace {

const wxColour Background(ViewBackgroundShade, ViewBackgroundShade, ViewBackgroundShade);
const char* const BandOffPicture = "La región debe dibujarse sobre la imagen";

// GetMetric gives -1 where the platform does not know the time. The fallback of 500 ms then yields
// a drag delay of 250 ms.
std::chrono::milliseconds HalfDoubleClickTime()
{
    int doubleClick = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
    if (doubleClick <= 0)
        doubleClick = 500;
    return std::chrono::milliseconds(doubleClick / 2);
}

// The bitmap holds its own copy: the image only lends it the bytes for the conversion.
wxBitmap BitmapOf(RgbPixels& pixels)
{
    if (pixels.IsEmpty())
        return {};
    // The last argument marks the bytes as static data, so wxImage does not free the buffer that
    // `pixels` still owns.
    return wxBitmap(wxImage(pixels.width, pixels.height, pixels.bytes.data(), true));
}

// Arrows move, Ctrl+arrows grow, Ctrl+Shift+arrows shrink; any other combination is not ours.
std::optional<RegionKey> RegionKeyOf(int keyCode, int modifiers)
{
    struct KeyRow {
        int keyCode;
        RegionKey plain;
        RegionKey withCtrl;
        RegionKey withCtrlShift;
    };
    // Shrinking works on the side opposite to the arrow: Left maps to GrowLeft with Ctrl, but to
    // ShrinkFromRight with Ctrl+Shift.
    static constexpr KeyRow Rows[] = {
        {WXK_LEFT, RegionKey::MoveLeft, RegionKey::GrowLeft, RegionKey::ShrinkFromRight},
        {WXK_RIGHT, RegionKey::MoveRight, RegionKey::GrowRight, RegionKey::ShrinkFromLeft},
        {WXK_UP, RegionKey::MoveUp, RegionKey::GrowUp, RegionKey::ShrinkFromBottom},
        {WXK_DOWN, RegionKey::MoveDown, RegionKey::GrowDown, RegionKey::ShrinkFromTop},
    };
    for (const KeyRow& row : Rows) {
        if (row.keyCode != keyCode)
            continue;
        // The modifiers are compared as a whole, so Shift or Alt alone with an arrow matches no
        // case and ends in nullopt, and OnKeyDown passes the key on.
        if (modifiers == wxMOD_NONE)
            return row.plain;
        if (modifiers == wxMOD_CONTROL)
            return row.withCtrl;
        if (modifiers == (wxMOD_CONTROL | wxMOD_SHIFT))
            return row.withCtrlShift;
    }
    return std::nullopt;
}

// Why the page shows black instead of its picture, or nothing when the picture is there.
wxString MissingPictureText(const Page& page, const std::filesystem::path& folder)
{
    const PagePicture& picture = page.Picture();
    if (!picture.IsBlank() || page.PictureFile().empty())
        return {};
    const wxString file = ToWx(page.PictureFile());
    if (picture.WasLeftOut())
        return wxString::FromUTF8("Sin memoria para cargar la imagen ") + file;
    // With an error_code, exists does not throw. If the folder cannot be examined it returns
    // false, and the picture is reported as missing.
    std::error_code error;
    if (!std::filesystem::exists(folder / page.PictureFile(), error))
        return "Falta la imagen " + file;
    return "No se pudo leer la imagen " + file;
}

}  // namespace

wxString ModeTitle(EditMode mode)
{
    // Without a default the compiler can warn when a new mode has no text here. The empty return
    // below serves values outside the enumerators.
    switch (mode) {
        case EditMode::Normal:
            return "modo normal";
        case EditMode::AlignTop:
            return "alineando borde superior";
        case EditMode::AlignBottom:
            return "alineando borde inferior";
        case EditMode::AlignLeft:
            return "alineando borde izquierdo";
        case EditMode::AlignRight:
            return "alineando borde derecho";
        case EditMode::EqualHeight:
            return "igualando altura";
        case EditMode::EqualWidth:
            return "igualando ancho";
        case EditMode::EqualSize:
            return wxString::FromUTF8("igualando tamaño");
    }
    return {};
}

// Without wxWANTS_CHARS some platforms would use the arrow keys for dialog navigation and they
// would not reach OnKeyDown. The double-click time is read once, here, so a later change of the
// system setting does not alter the drag delay.
PageView::PageView(wxWindow* parent, PageViewHost& host, Project& project, EditHistory& history)
    : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(MinimumWidth, MinimumHeight),
               wxBORDER_SIMPLE | wxWANTS_CHARS | wxHSCROLL | wxVSCROLL, "page_view"),
      host_(host),
      project_(project),
      history_(history),
      dragDelay_(HalfDoubleClickTime())
{
    SetBackgroundColour(Background);
    // With this style the toolkit does not erase the background before a paint event, which avoids
    // flicker; OnPaint has to fill the whole area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &PageView::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &PageView::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &PageView::OnLeftUp, this);
    Bind(wxEVT_RIGHT_DOWN, &PageView::OnRightDown, this);
    Bind(wxEVT_MOTION, &PageView::OnMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &PageView::OnCaptureLost, this);
    Bind(wxEVT_KEY_DOWN, &PageView::OnKeyDown, this);
    BindViewport();
}

// The index is checked against the project on each call, because undo or a deleted page can
// shorten the page list while the view still holds the old index.
Page* PageView::ShownPage() const
{
    if (!pageIndex_ || *pageIndex_ >= project_.PageCount())
        return nullptr;
    return &project_.PageAt(*pageIndex_);
}

// The index is stored first because ShownPage reads it. One past the last page prepares an empty
// page, and SetPreparedPage then leaves the view without a page.
void PageView::SetPage(std::optional<std::size_t> pageIndex, double scale)
{
    pageIndex_ = pageIndex;
    const Page* page = ShownPage();
    SetPreparedPage(pageIndex, page ? PreparePage(*page, scale) : PreparedPage());
}

// Starts the view afresh for a page that has already been scaled: selection, gesture, mode,
// tooltip and scrolling of the previous page all go. Afterwards scaled_ and pageIndex_ are either
// both set or both empty; the handlers test only scaled_ and then use the index.
void PageView::SetPreparedPage(std::optional<std::size_t> pageIndex, PreparedPage prepared)
{
    // The pointer is released before the gesture is dropped; otherwise the view would keep the
    // capture with no drag left to end it.
    ReleaseMouse();
    pageIndex_ = pageIndex;
    scaled_ = ShownPage() ? std::move(prepared.scaled) : nullptr;
    if (!scaled_)
        pageIndex_.reset();
    picture_ = scaled_ ? BitmapOf(prepared.picture) : wxBitmap();
    inverted_ = scaled_ ? BitmapOf(prepared.inverted) : wxBitmap();
    selection_.Clear();
    // Moved out only after picture_ was made from the same pixels; earlier, BitmapOf would find
    // the buffer already taken.
    fittedPixels_ = scaled_ ? std::move(prepared.picture) : RgbPixels();
    fullPicture_ = ShownPage() ? ShownPage()->Picture() : PagePicture();
    hovered_ = -1;
    UnsetToolTip();
    drag_.reset();
    band_.reset();
    mode_ = EditMode::Normal;
    host_.PageViewModeShown(mode_);
    const Page* page = ShownPage();
    missingPicture_ = page ? MissingPictureText(*page, project_.Folder()) : wxString();
    host_.PageViewNotice(missingPicture_);

    // A small picture, or no page at all, still gets the minimum size in each direction.
    const wxSize size(std::max(MinimumWidth, scaled_ ? scaled_->Picture().Width() : 0),
                      std::max(MinimumHeight, scaled_ ? scaled_->Picture().Height() : 0));
    // A new page is shown whole, at the scale that fits it; no scroll bar stays from the last.
    viewport_.SetPicture(fullPicture_.Width(), fullPicture_.Height(),
                         scaled_ ? scaled_->Scale() : 1.0);
    SetScrollbar(wxHORIZONTAL, 0, 0, 0);
    SetScrollbar(wxVERTICAL, 0, 0, 0);
    SetClientSize(size);
    OnResized();
    ShowZoom();
    ShowSelection();
    InvalidateScene();
    UpdateTitle();
}

// No region gives an empty list, which clears the selection.
void PageView::ReloadRegions(std::optional<std::size_t> region)
{
    ReloadRegions(region ? std::vector<std::size_t>{*region} : std::vector<std::size_t>{});
}

// Called once the project has changed outside the view, as by undo. A running gesture is dropped
// because its start rectangles belong to the regions as they were. Unlike SetPreparedPage it
// leaves the editing mode and the zoom alone.
void PageView::ReloadRegions(const std::vector<std::size_t>& regions)
{
    const Page* page = ShownPage();
    if (!page || !scaled_)
        return;
    ReleaseMouse();
    drag_.reset();
    band_.reset();
    scaled_->Resync(*page);
    // The first region given becomes the primary; -1 stands for none.
    selection_.Set(regions, regions.empty() ? -1 : static_cast<int>(regions.front()));
    // A history step may name a region that it has just removed. With 5 regions left, index 5 must
    // not stay selected, as it would read past the end of Rects().
    selection_.KeepBelow(scaled_->Count());
    hovered_ = -1;
    InvalidateScene();
    UpdateTitle();
}

// The selection is kept, so a region selected in normal mode serves at once as the model whose
// edge or size the next clicked region takes.
void PageView::SetMode(EditMode mode)
{
    mode_ = mode;
    host_.PageViewModeShown(mode_);
    UpdateTitle();
}

// With installation "Norte" and page "Inicio" in normal mode this gives "Vistrel - Norte - Inicio
// - modo normal". An empty installation is left out, and without a page the mode is left out too.
wxString PageView::TitleText() const
{
    wxString title = "Vistrel";
    if (!project_.Installation().empty())
        title << " - " << ToWx(project_.Installation());
    if (const Page* page = ShownPage())
        title << " - " << ToWx(page->Name()) << " - " << ModeTitle(mode_);
    return title;
}

void PageView::UpdateTitle()
{
    host_.PageViewTitle(TitleText());
}

// A negative index, the value for "no region hit", clears the selection. When the region is
// already the only one selected, nothing is redrawn.
void PageView::SelectOnly(int index)
{
    if (index < 0) {
        ClearSelection();
        return;
    }
    if (selection_.Size() == 1 && Selected() == index)
        return;
    selection_.SelectOnly(static_cast<std::size_t>(index));
    SelectionChanged();
}

void PageView::ClearSelection()
{
    if (selection_.IsEmpty())
        return;
    selection_.Clear();
    SelectionChanged();
}

void PageView::SelectionChanged()
{
    InvalidateScene();  // the selected regions are drawn over the scene, not in it
}

// Outside normal mode the mode's own pointer appears only once a primary exists and the pointer is
// not on it, since the first click merely chooses the primary. In normal mode a running drag keeps
// the pointer of the part it began on, even when the mouse leaves the region.
void PageView::UpdateCursor(int hit, int x, int y)
{
    if (mode_ != EditMode::Normal) {
        const bool arrow = selection_.IsEmpty() || hit == Selected();
        SetCursor(arrow ? *wxSTANDARD_CURSOR : ModeCursor(mode_));
        return;
    }
    if (drag_)
        SetCursor(DragCursor(drag_->kind));
    else if (hit >= 0)
        SetCursor(DragCursor(HandleAt(scaled_->Rects()[static_cast<std::size_t>(hit)], x, y,
                                      viewport_.HandleMargin())));
    else
        SetCursor(*wxSTANDARD_CURSOR);
}

// The order of the tests decides what a press does. Ctrl only changes the selection; a press
// beside the regions clears it and, in normal mode, starts a band; a press on a region selects it
// and starts a drag, or applies the current mode when a primary is already selected.
void PageView::OnLeftDown(wxMouseEvent& event)
{
    if (!scaled_)
        return;
    SetFocus();
    ShowTooltipOf(-1);
    const wxPoint at = EditPoint(event);
    ShowPointer(at);
    const int x = at.x;
    const int y = at.y;
    const int hit = scaled_->HitTest(x, y);
    if (event.ControlDown()) {
        // Ctrl+click adds the region to the selection or takes it out; beside every region it
        // leaves the selection as it is.
        if (hit >= 0 && !drag_ && !band_) {
            selection_.Toggle(static_cast<std::size_t>(hit));
            SelectionChanged();
        }
        return;
    }
    if (hit < 0) {
        ClearSelection();
        if (mode_ == EditMode::Normal) {
            const GridSnap snap = Snap();
            // The anchor is snapped as the moving corner will be, so both corners of a new region
            // lie on the grid when it is in use.
            const wxPoint anchor(snap.Snapped(x), snap.Snapped(y));
            band_ = Band{anchor, anchor};
            if (!HasCapture())
                CaptureMouse();
        }
        Refresh();
        return;
    }
    UpdateCursor(hit, x, y);
    const auto target = static_cast<std::size_t>(hit);
    // In every mode the first click chooses the primary; only normal mode also lets it be dragged.
    if (selection_.IsEmpty()) {
        SelectOnly(hit);
        if (mode_ == EditMode::Normal)
            StartDrag(x, y);
    } else if (mode_ != EditMode::Normal) {
        // The modes keep their click sequences: the clicked region takes the primary's edge or
        // size.
        const auto& rects = scaled_->Rects();
        // The selection stays as it is, so further regions can be clicked one after another to
        // take the edge or size of the same primary.
        WriteBack(target,
                  AppliedMode(mode_, rects[target], rects[static_cast<std::size_t>(Selected())]));
    } else if (selection_.Contains(target) && selection_.Size() > 1) {
        // A press on one of several selected regions moves them all; without a move it selects
        // that one alone, as a click on an unselected region does.
        selection_.MakePrimary(target);
        // The pressed region has to be the primary by now: StartDrag measures the handle on the
        // primary's rectangle.
        StartDrag(x, y);
        // Set after StartDrag, which builds a new Drag with this flag false.
        drag_->narrowOnClick = true;
    } else {
        SelectOnly(hit);
        StartDrag(x, y);
    }
    Refresh();
}

// Needs a selected region. It stores the press point and the rectangles as they are now; DragTo
// works from these, and EndDrag compares against them to see what moved.
void PageView::StartDrag(int x, int y)
{
    const auto& rects = scaled_->Rects();
    const ViewRect rect = rects[static_cast<std::size_t>(Selected())];
    drag_ = Drag{HandleAt(rect, x, y, viewport_.HandleMargin()),
                 wxPoint(x, y),
                 std::chrono::steady_clock::now(),
                 rect,
                 {},
                 false};
    // An edge drags only the pressed region; a move takes every selected one along.
    if (drag_->kind == DragKind::Move && selection_.Size() > 1) {
        // groupStart runs parallel to the selection's indexes: entry k is the start rectangle of
        // the k-th selected region. It stays empty for a single region, which is how the other
        // methods tell the two kinds of drag apart.
        drag_->groupStart.reserve(selection_.Size());
        for (const std::size_t index : selection_.Indexes())
            drag_->groupStart.push_back(rects[index]);
        // For a group the start rectangle becomes the box around all of them: regions spanning 10
        // to 50 and 40 to 90 across give a box from 10 to 90.
        drag_->startRect = BoundsOf(drag_->groupStart);
    }
    band_.reset();
    // Held so that a release outside the view still ends the drag.
    if (!HasCapture())
        CaptureMouse();
}

void PageView::OnMotion(wxMouseEvent& event)
{
    if (!scaled_)
        return;
    const wxPoint at = EditPoint(event);
    const int x = at.x;
    const int y = at.y;
    const int hit = scaled_->HitTest(x, y);
    if (hit >= 0 || drag_)
        UpdateCursor(hit, x, y);
    else
        SetCursor(*wxSTANDARD_CURSOR);
    ShowPointer(at);
    // No tooltip is shown during a gesture.
    ShowTooltipOf(drag_ || band_ ? -1 : hit);

    if (drag_) {
        DragTo(x, y);
        return;
    }
    if (band_) {
        const GridSnap snap = Snap();
        const wxPoint corner(snap.Snapped(x), snap.Snapped(y));
        // With the grid on, the snapped corner stands still over many pointer motions, and nothing
        // needs repainting until it jumps.
        if (corner == band_->corner)
            return;
        // The edges are refreshed at the old corner to wipe them and again at the new one to draw
        // them; leaving out the first would leave traces of the band.
        RefreshBandEdges(*band_);
        band_->corner = corner;
        RefreshBandEdges(*band_);
    }
}

// Moves the dragged regions in scaled_ only; the project is untouched until EndDrag. Each call
// starts from the stored start rectangle and press point, not from the last position, so limits
// met on the way do not add up and the region follows again when the pointer comes back.
void PageView::DragTo(int x, int y)
{
    if (selection_.IsEmpty())
        return;
    // A press that is only a click must not nudge the region: movement counts only after half
    // the double-click time, and then catches up with the pointer at once.
    if (std::chrono::steady_clock::now() - drag_->pressed <= dragDelay_)
        return;
    if (!drag_->groupStart.empty()) {
        // The group moves as the box around it does, so it stops whole at the picture's edge.
        const ViewRect& bounds = drag_->startRect;
        const ViewRect moved = DraggedOnPicture(bounds, DragKind::Move, x, y, drag_->press.x,
                                                drag_->press.y, scaled_->Area());
        // The offset actually allowed for the box applies to each region: if its left edge goes
        // from 10 to 25, all of them shift by 15 and keep their distances.
        const int dx = moved.left - bounds.left;
        const int dy = moved.top - bounds.top;
        const auto& indexes = selection_.Indexes();
        std::vector<ViewRect> touched;
        for (std::size_t k = 0; k < indexes.size(); ++k) {
            const ViewRect& start = drag_->groupStart[k];
            const ViewRect old = scaled_->Rects()[indexes[k]];
            const ViewRect now{start.left + dx, start.top + dy, start.right + dx,
                               start.bottom + dy};
            if (now == old)
                continue;
            scaled_->SetRect(indexes[k], now);
            touched.push_back(old);
            touched.push_back(now);
        }
        // Both the old and the new places are repainted, the old ones to remove what was drawn
        // there.
        RefreshViewRects(touched);
        return;
    }
    const auto index = static_cast<std::size_t>(Selected());
    const ViewRect old = scaled_->Rects()[index];
    // The pointer is snapped first, with the start rectangle and the dragged part in view; the
    // result is then limited to the picture.
    const GridSnap::Point pointer =
        Snap().DragPointer(drag_->startRect, drag_->kind, x, y, drag_->press.x, drag_->press.y);
    const ViewRect moved = DraggedOnPicture(drag_->startRect, drag_->kind, pointer.x, pointer.y,
                                            drag_->press.x, drag_->press.y, scaled_->Area());
    if (moved == old)
        return;
    scaled_->SetRect(index, moved);
    RefreshViewRect(old);
    RefreshViewRect(moved);
}

void PageView::OnLeftUp(wxMouseEvent& event)
{
    if (!scaled_)
        return;
    ShowPointer(EditPoint(event));
    if (drag_) {
        // The toolkit merges pointer motions: the last one before the release may never come,
        // so the region goes where the button was let go.
        const wxPoint at = EditPoint(event);
        // The delay counts here too: a button let go within half the double-click time leaves the
        // region in place, and EndDrag treats the press as a click.
        DragTo(at.x, at.y);
        EndDrag();
        return;
    }
    if (band_) {
        const GridSnap snap = Snap();
        const wxPoint at = EditPoint(event);
        EndBand(wxPoint(snap.Snapped(at.x), snap.Snapped(at.y)));
    }
}

void PageView::EndDrag()
{
    // The drag is copied and cleared before anything is recorded, so the host, called through
    // Edited, finds no gesture in progress.
    const Drag drag = *drag_;
    drag_.reset();
    ReleaseMouse();
    if (selection_.IsEmpty())
        return;
    const auto pressed = static_cast<std::size_t>(Selected());
    bool moved = false;
    if (drag.groupStart.empty()) {
        moved = scaled_->Rects()[pressed] != drag.startRect;
        RecordRect(pressed, drag.startRect);
    } else {
        const std::vector<std::size_t> indexes = selection_.Indexes();
        // All regions of a group shift by the same amount, so the first one tells whether any of
        // them moved.
        moved = scaled_->Rects()[indexes.front()] != drag.groupStart.front();
        RecordRects(indexes, drag.groupStart);
    }
    // A press without movement on one of several selected regions was a plain click: now that
    // region alone stays selected.
    if (!moved && drag.narrowOnClick)
        SelectOnly(static_cast<int>(pressed));
}

// Turns the band into a new region. Without a release point, or with a side shorter than
// MinimumBand, the band just disappears, which lets a plain click beside the regions create
// nothing.
void PageView::EndBand(std::optional<wxPoint> releasedAt)
{
    const Band band = *band_;
    band_.reset();
    ReleaseMouse();
    if (releasedAt && std::abs(releasedAt->x - band.anchor.x) >= MinimumBand &&
        std::abs(releasedAt->y - band.anchor.y) >= MinimumBand) {
        ViewRect onPicture;
        // Only the part on the picture counts; a band in the grey beside it is told, not
        // silently dropped.
        if (ClipToPicture(Normalised(band.anchor.x, band.anchor.y, releasedAt->x, releasedAt->y),
                          scaled_->Area(), onPicture) &&
            onPicture.Width() >= MinimumBand && onPicture.Height() >= MinimumBand) {
            // The new region goes to the end, in scaled_ and in the page under the same index; the
            // two lists must keep the same order because every later edit uses one index for both.
            const std::size_t index = scaled_->Count();
            scaled_->Insert(index, onPicture);
            history_.Do(project_, AddRegionStep(*pageIndex_, index, scaled_->ToPage(onPicture)));
            Edited();
        } else {
            host_.PageViewNotice(wxString::FromUTF8(BandOffPicture));
        }
    }
    InvalidateScene();
}

// The capture is already gone here, so it is not released again. The result is recorded as in
// EndDrag, but a press without movement does not narrow the selection.
void PageView::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Another window took the pointer: a drag keeps what it reached, a band is dropped.
    if (drag_) {
        const Drag drag = *drag_;
        drag_.reset();
        if (!selection_.IsEmpty() && drag.groupStart.empty())
            RecordRect(static_cast<std::size_t>(Selected()), drag.startRect);
        else if (!selection_.IsEmpty())
            RecordRects(selection_.Indexes(), drag.groupStart);
    } else if (band_) {
        band_.reset();
        InvalidateScene();
    }
}

// Puts the dragged rectangles back in scaled_ and records nothing: the project has not changed
// during the drag, so there is nothing to undo.
void PageView::CancelGesture()
{
    ReleaseMouse();
    band_.reset();
    if (drag_) {
        const Drag drag = *drag_;
        drag_.reset();
        if (!selection_.IsEmpty() && drag.groupStart.empty())
            scaled_->SetRect(static_cast<std::size_t>(Selected()), drag.startRect);
        // Runs only for a group, since groupStart is empty otherwise. Start rectangles and
        // selected regions are matched by position.
        for (std::size_t k = 0; k < drag.groupStart.size(); ++k)
            scaled_->SetRect(selection_.Indexes()[k], drag.groupStart[k]);
    }
    InvalidateScene();
    SetCursor(*wxSTANDARD_CURSOR);
}

// wxWidgets asserts when a window releases a pointer it has not captured, so the test lets callers
// use this in any state. The qualified name calls the base class; without it the method would call
// itself.
void PageView::ReleaseMouse()
{
    if (HasCapture())
        wxWindow::ReleaseMouse();
}

// Ignored while a drag or band is in progress, so the dialog cannot open in the middle of a
// gesture.
void PageView::OnRightDown(wxMouseEvent& event)
{
    if (!scaled_ || drag_ || band_)
        return;
    const wxPoint at = EditPoint(event);
    const int hit = scaled_->HitTest(at.x, at.y);
    if (hit >= 0)
        OpenFunctionDialog(hit);
}

void PageView::OpenFunctionDialog(int index)
{
    const auto at = static_cast<std::size_t>(index);
    // Opened on one of several selected regions, the dialog may set the function of them all.
    if (selection_.Contains(at) && selection_.Size() > 1)
        selection_.MakePrimary(at);
    else
        SelectOnly(index);
    Refresh();
    const Page& page = *ShownPage();
    // The functions of the other selected regions go to the dialog along with the clicked one's;
    // the list stays empty when a single region is selected.
    std::vector<Function> others;
    if (selection_.Size() > 1)
        for (const std::size_t selected : selection_.Indexes())
            if (selected != at)
                others.push_back(page.Regions().at(selected).BoundFunction());
    const auto choice = AskFunction(this, project_, page.Regions().at(at).BoundFunction(), others);
    if (!choice)
        return;
    const std::vector<std::size_t> targets =
        choice->toAllSelected ? selection_.Indexes() : std::vector<std::size_t>{at};
    // One step per region, grouped into one, so a single undo takes the change back from all of
    // them.
    std::vector<std::unique_ptr<EditStep>> steps;
    for (const std::size_t target : targets) {
        const Region before = page.Regions().at(target);
        Region after = before;
        // Only the fields the user set: the others stay each region's own.
        after.SetBoundFunction(choice->change.AppliedTo(before.BoundFunction()));
        steps.push_back(ChangeRegionStep(*pageIndex_, target, before, after));
    }
    if (history_.Do(project_, GroupStep(std::move(steps))))
        Edited();
}

// Delete counts only without modifiers, and Escape only during a gesture. Other keys are skipped,
// so that the toolkit can go on handling them.
void PageView::OnKeyDown(wxKeyEvent& event)
{
    // Only the view with the focus edits: keys typed into an open menu never reach it.
    if (const auto key = RegionKeyOf(event.GetKeyCode(), event.GetModifiers()))
        ApplyRegionKey(*key);
    else if (event.GetKeyCode() == WXK_DELETE && event.GetModifiers() == wxMOD_NONE)
        DeleteSelectedRegions();
    else if (event.GetKeyCode() == WXK_ESCAPE && (drag_ || band_))
        CancelGesture();
    else
        event.Skip();
}

// Keys wait until a gesture is over: a drag matches its start rectangles to the selection by
// position, and removing regions in the middle of it would break that match.
bool PageView::CanEditSelected() const
{
    return scaled_ && mode_ == EditMode::Normal && !selection_.IsEmpty() && !drag_ && !band_;
}

void PageView::ApplyRegionKey(RegionKey key)
{
    if (CanEditSelected()) {
        const std::vector<std::size_t>& indexes = selection_.Indexes();
        std::vector<ViewRect> before;
        before.reserve(indexes.size());
        for (const std::size_t index : indexes)
            before.push_back(scaled_->Rects()[index]);
        const bool move = key == RegionKey::MoveLeft || key == RegionKey::MoveRight ||
                          key == RegionKey::MoveUp || key == RegionKey::MoveDown;
        // Selected regions move together and stop together at the picture's edge; each grows
        // or shrinks on its own.
        const ViewRect bounds = BoundsOf(before);
        // A move is worked out once, on the box around the selection. If the box goes from left 3
        // to left 2, each region's left and right both drop by 1; at the picture's edge the box
        // stays, and so do they all.
        const ViewRect movedBounds = KeyedOnPicture(bounds, key, scaled_->Area());
        for (std::size_t k = 0; k < indexes.size(); ++k) {
            const ViewRect& old = before[k];
            const ViewRect keyed = move ? ViewRect{old.left + movedBounds.left - bounds.left,
                                                   old.top + movedBounds.top - bounds.top,
                                                   old.right + movedBounds.left - bounds.left,
                                                   old.bottom + movedBounds.top - bounds.top}
                                        : KeyedOnPicture(old, key, scaled_->Area());
            scaled_->SetRect(indexes[k], keyed);
        }
        // Regions that could not move or resize equal their `before` rectangle and are left out,
        // so a key pressed at the edge records nothing.
        RecordRects(indexes, before);
        std::vector<ViewRect> touched = before;
        for (const std::size_t index : indexes)
            touched.push_back(scaled_->Rects()[index]);
        RefreshViewRects(touched);
    }
    UpdateTitle();
}

void PageView::DeleteSelectedRegions()
{
    if (CanEditSelected())
        RemoveSelected();
    UpdateTitle();
}

// Needs a shown page and a selection, which CanEditSelected has checked.
void PageView::RemoveSelected()
{
    const Page& page = *ShownPage();
    std::vector<std::unique_ptr<EditStep>> steps;
    // From the last to the first, so that the indexes still to come stay where they were.
    const std::vector<std::size_t>& indexes = selection_.Indexes();
    // With regions 1 and 3 selected, 3 goes first. Removing 1 first would turn 3 into 2, and the
    // next step would hit the wrong region. This relies on the selection's indexes being in
    // ascending order.
    for (auto index = indexes.rbegin(); index != indexes.rend(); ++index) {
        // The page itself is still unchanged in this loop, so its region at this index is the one
        // to keep for undo; history_.Do removes it afterwards.
        steps.push_back(RemoveRegionStep(*pageIndex_, *index, page.Regions().at(*index)));
        scaled_->Remove(*index);
    }
    // Cleared after the loop has read the indexes and before Edited, so the host sees no selection
    // of regions that are gone.
    selection_.Clear();
    history_.Do(project_, GroupStep(std::move(steps)));
    Edited();
    InvalidateScene();
}

// Stores the result of an align or equal-size click. Such a rectangle may reach beyond the
// picture: the part on the picture is kept, and KeptOnPicture takes over when clipping leaves
// nothing.
void PageView::WriteBack(std::size_t index, const ViewRect& rect)
{
    ViewRect onPicture;
    const ViewRect kept = ClipToPicture(rect, scaled_->Area(), onPicture)
                              ? onPicture
                              : KeptOnPicture(rect, scaled_->Area());
    const ViewRect before = scaled_->Rects()[index];
    scaled_->SetRect(index, kept);
    RecordRect(index, before);
    // An unselected region is drawn as part of the scene, which has to be made again to show its
    // new place.
    if (!selection_.Contains(index))
        InvalidateScene();
}

void PageView::RecordRect(std::size_t index, const ViewRect& before)
{
    RecordRects({index}, {before});
}

// Expects scaled_ to hold the new rectangles already and `before` the old ones at the same
// positions. The page still has the old regions, which become the undo side of each step, and the
// whole group is one step in the history.
void PageView::RecordRects(const std::vector<std::size_t>& indexes,
                           const std::vector<ViewRect>& before)
{
    const Page& page = *ShownPage();
    std::vector<std::unique_ptr<EditStep>> steps;
    for (std::size_t k = 0; k < indexes.size() && k < before.size(); ++k) {
        const ViewRect now = scaled_->Rects()[indexes[k]];
        // An unchanged region is skipped, so it keeps its exact page coordinates instead of ones
        // converted back from the view, which could differ by rounding.
        if (now == before[k])
            continue;
        const Region& previous = page.Regions().at(indexes[k]);
        Region changed = scaled_->ToPage(now);
        // The region made from the view rectangle carries only a position; without this line,
        // moving a region would lose the function bound to it.
        changed.SetBoundFunction(previous.BoundFunction());
        steps.push_back(ChangeRegionStep(*pageIndex_, indexes[k], previous, changed));
    }
    // No step is recorded when nothing changed, so undo does not stop at an edit without effect.
    if (steps.empty())
        return;
    if (history_.Do(project_, GroupStep(std::move(steps))))
        Edited();
}

// Called after history_.Do, so the host reads a project that already contains the edit.
void PageView::Edited()
{
    hovered_ = -1;  // its function may have changed: the tooltip is made again
    host_.PageViewEdited();
}

}  // namespace vistrel
