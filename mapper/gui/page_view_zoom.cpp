// The page view's zoom, scroll bars, grid, status-bar fields and tooltips. Every pointer
// position reaches the editing code in the page's editing units (Viewport): the edit rules are
// the same at every zoom.
#include "mapper/editing/function_text.h"
#include "mapper/gui/page_view.h"

#include <algorithm>
#include <cmath>

namespace vistrel {
namespace {

// Window pixels one arrow of a scroll bar or one notch of the wheel scrolls.
constexpr int ScrollLine = 40;

}  // namespace

void PageView::BindViewport()
{
    Bind(wxEVT_MOUSEWHEEL, &PageView::OnWheel, this);
    for (const auto& type :
         {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
          wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
          wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &PageView::OnScroll, this);
    // The window may make the view wider than the page (it is never narrower than its tool bar),
    // and scroll bars take room from it.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        // Runs before Skip so that the viewport already has the new size when other size handlers
        // run.
        OnResized();
        event.Skip();
    });
    // The pointer may come in without moving inside (scroll bars that appeared under it).
    Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent& event) {
        // Without a scaled page there is nothing to hit-test, and during a drag or band the hover
        // tooltip is left as it is.
        if (scaled_ && !drag_ && !band_) {
            const wxPoint at = EditPoint(event);
            ShowPointer(at);
            ShowTooltipOf(scaled_->HitTest(at.x, at.y));
        }
        event.Skip();
    });
    Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
        // An empty text blanks the field, which would otherwise keep the last position after the
        // pointer has gone.
        host_.PageViewStatus(PageViewHost::StatusField::Pointer, {});
        event.Skip();
    });
}

wxPoint PageView::EditPoint(const wxMouseEvent& event) const
{
    return {viewport_.ToEditX(event.GetX()), viewport_.ToEditY(event.GetY())};
}

void PageView::SetZoom(double zoom, std::optional<wxPoint> anchor)
{
    // A zoom during a drag or band is ignored: Rescale would replace the scaled page and change
    // the editing units in the middle of the gesture.
    if (!scaled_ || drag_ || band_)
        return;
    const wxSize client = GetClientSize();
    // The anchor is in window pixels, not editing units. Without one, the zoom is anchored at the
    // middle of the window.
    const wxPoint at = anchor.value_or(wxPoint(client.GetWidth() / 2, client.GetHeight() / 2));
    const double editScale = viewport_.EditScale();
    viewport_.SetZoom(zoom, at.x, at.y);
    // The zoom can change while the editing scale stays the same. Then the scaled page is still
    // valid and only the drawing differs, so the costly rebuild is skipped.
    if (viewport_.EditScale() != editScale)
        Rescale();
    UpdateScrollBars();
    ShowZoom();
    InvalidateScene();
}

void PageView::Rescale()
{
    const Page* page = ShownPage();
    if (!page)
        return;
    scaled_ = std::make_unique<ScaledPage>(*page, viewport_.EditScale(), viewport_.EditArea());
    // Forgetting the hovered region makes the next hit set its tooltip again, even when it is the
    // same region.
    hovered_ = -1;
}

void PageView::ScrollPageTo(int x, int y)
{
    const int oldX = viewport_.ScrollX();
    const int oldY = viewport_.ScrollY();
    viewport_.ScrollTo(x, y);
    // The position is read back instead of comparing x and y, because the viewport decides where
    // it really ends up. When nothing moved, there is no repaint.
    if (viewport_.ScrollX() == oldX && viewport_.ScrollY() == oldY)
        return;
    SetScrollPos(wxHORIZONTAL, viewport_.ScrollX());
    SetScrollPos(wxVERTICAL, viewport_.ScrollY());
    InvalidateScene();
}

void PageView::OnResized()
{
    const wxSize client = GetClientSize();
    // The viewport must learn the new size first: UpdateScrollBars reads its scroll position and
    // content size.
    viewport_.SetClientSize(client.GetWidth(), client.GetHeight());
    UpdateScrollBars();
    InvalidateScene();
}

void PageView::UpdateScrollBars()
{
    // Both bars count in window pixels: the thumb is as long as the window and the range is the
    // whole content.
    const wxSize client = GetClientSize();
    // A range no larger than the window hides the bar.
    SetScrollbar(wxHORIZONTAL, viewport_.ScrollX(), client.GetWidth(),
                 std::max(viewport_.ContentWidth(), 0));
    SetScrollbar(wxVERTICAL, viewport_.ScrollY(), client.GetHeight(),
                 std::max(viewport_.ContentHeight(), 0));
}

void PageView::OnScroll(wxScrollWinEvent& event)
{
    const bool horizontal = event.GetOrientation() == wxHORIZONTAL;
    const wxSize client = GetClientSize();
    const int page = horizontal ? client.GetWidth() : client.GetHeight();
    int position = horizontal ? viewport_.ScrollX() : viewport_.ScrollY();
    // The wxWidgets event types are not compile-time constants, so a switch cannot be used. The
    // last branch takes thumb tracking and release, whose events carry a position of their own;
    // the others start from the current one.
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLLWIN_TOP)
        position = 0;
    else if (type == wxEVT_SCROLLWIN_BOTTOM)
        position = horizontal ? viewport_.MaxScrollX() : viewport_.MaxScrollY();
    else if (type == wxEVT_SCROLLWIN_LINEUP)
        position -= ScrollLine;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN)
        position += ScrollLine;
    else if (type == wxEVT_SCROLLWIN_PAGEUP)
        position -= page;
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        position += page;
    else
        position = event.GetPosition();
    // Each bar moves one axis and passes the other axis's current position back unchanged.
    if (horizontal)
        ScrollPageTo(position, viewport_.ScrollY());
    else
        ScrollPageTo(viewport_.ScrollX(), position);
}

void PageView::OnWheel(wxMouseEvent& event)
{
    if (!scaled_ || event.GetWheelRotation() == 0) {
        event.Skip();
        return;
    }
    const int rotation = event.GetWheelRotation();
    // Only the direction of the turn counts here, so one event is one zoom step however far the
    // wheel moved.
    if (event.ControlDown()) {
        // The picture point under the pointer stays under it.
        SetZoom(rotation > 0 ? viewport_.ZoomedIn() : viewport_.ZoomedOut(), event.GetPosition());
        return;
    }
    // At least 1, because the rotation is divided by it.
    const int delta = std::max(event.GetWheelDelta(), 1);
    // A full notch (rotation 120, delta 120) gives 1 * 40 * 1.5 = 60 pixels, and a fine wheel's
    // half notch (60) gives 30. The division is done in double, since integers would turn the half
    // notch into 0.
    const int amount =
        static_cast<int>(std::lround(static_cast<double>(rotation) / delta * ScrollLine * 1.5));
    // Positive rotation means right on a horizontal wheel, so it is added. On a vertical wheel it
    // means away from the user, so it is subtracted: up, or left with Shift held.
    if (event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL)
        ScrollPageTo(viewport_.ScrollX() + amount, viewport_.ScrollY());
    else if (event.ShiftDown())
        ScrollPageTo(viewport_.ScrollX() - amount, viewport_.ScrollY());
    else
        ScrollPageTo(viewport_.ScrollX(), viewport_.ScrollY() - amount);
}

void PageView::SetGrid(bool on, int size)
{
    gridOn_ = on;
    // A size of zero or less becomes the default even while the grid is off, so the grid size set
    // here is always positive.
    gridSize_ = size > 0 ? size : DefaultGridSize;
    InvalidateScene();
}

GridSnap PageView::Snap() const
{
    // The grid size stays independent of the zoom; the editing scale is handed over with it on
    // each call, so a snap must not be kept across a rescale.
    return gridOn_ ? GridSnap(gridSize_, viewport_.EditScale()) : GridSnap();
}

void PageView::ShowPointer(const wxPoint& editPoint)
{
    const PictureArea area = viewport_.EditArea();
    wxString text;
    // The far edges are outside: in an area 400 wide, 399 still shows a position and 400 leaves
    // the text empty, which clears the field.
    if (editPoint.x >= 0 && editPoint.y >= 0 && editPoint.x < area.width &&
        editPoint.y < area.height)
        text.Printf("%d, %d", PicturePixel(editPoint.x, viewport_.EditScale()),
                    PicturePixel(editPoint.y, viewport_.EditScale()));
    host_.PageViewStatus(PageViewHost::StatusField::Pointer, text);
}

void PageView::ShowZoom()
{
    wxString text;
    // A zoom of 1.5 shows as "150 %". Without a scaled page the field is cleared.
    if (scaled_)
        text.Printf("%ld %%", std::lround(viewport_.Zoom() * 100));
    host_.PageViewStatus(PageViewHost::StatusField::Zoom, text);
}

void PageView::ShowSelection()
{
    wxString text;
    const int selected = Selected();
    // The selected index may be negative or past the last rectangle; both leave the text empty.
    if (scaled_ && selected >= 0 && static_cast<std::size_t>(selected) < scaled_->Count()) {
        // The primary region's rectangle; with several selected, how many there are.
        const Region region = scaled_->ToPage(scaled_->Rects()[static_cast<std::size_t>(selected)]);
        // The rectangle is converted back to page coordinates first. Edges 10, 20 and 110, 70 show
        // as "10, 20 - 110, 70 (100 x 50)".
        text.Printf(wxString::FromUTF8("Región %d, %d - %d, %d (%d x %d)"), region.Left(),
                    region.Top(), region.Right(), region.Bottom(), region.Right() - region.Left(),
                    region.Bottom() - region.Top());
        if (selection_.Size() > 1)
            text += wxString::Format(wxString::FromUTF8(", %zu seleccionadas"), selection_.Size());
    }
    // The last text sent is remembered, so repeated calls with an unchanged selection do not reach
    // the host.
    if (text == selectionStatus_)
        return;
    selectionStatus_ = text;
    host_.PageViewStatus(PageViewHost::StatusField::Selection, text);
}

void PageView::ShowTooltipOf(int hit)
{
    // Moving within one region keeps its tooltip instead of setting it again on every move.
    if (hit == hovered_)
        return;
    hovered_ = hit;
    const Page* page = ShownPage();
    // The hit comes from the scaled page but indexes the page's own regions, so both must keep the
    // same order. A hit outside the list counts as none.
    if (hit < 0 || !page || static_cast<std::size_t>(hit) >= page->Regions().size()) {
        hovered_ = -1;
        UnsetToolTip();
        return;
    }
    SetToolTip(wxString::FromUTF8(
        FunctionTooltip(page->Regions()[static_cast<std::size_t>(hit)].BoundFunction())));
}

}  // namespace vistrel
