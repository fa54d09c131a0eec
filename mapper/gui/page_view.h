#pragma once
// The page view: draws the shown page scaled to fit the screen and edits its regions with the
// mouse and the region keys, which it takes only while it has the keyboard focus. Any number of
// regions may be selected (Ctrl+click, select all); moves, keys, deletion, copying and the
// function dialog act on all of them. It works on a scaled working copy (ScaledPage) and writes
// every change back to the project in picture pixels through the undo history, one step per
// command.

#include "mapper/editing/edit_history.h"
#include "mapper/editing/grid_snap.h"
#include "mapper/editing/region_geometry.h"
#include "mapper/editing/region_selection.h"
#include "mapper/editing/scaled_page.h"
#include "mapper/editing/viewport.h"
#include "mapper/gui/prepared_page.h"

#include <wx/bitmap.h>
#include <wx/window.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace vistrel {

/// What the page view tells the window it lives in.
class PageViewHost {
public:
    /// The project changed through the history (the modified state and undo may differ now).
    virtual void PageViewEdited() = 0;
    /// The editing mode changed (by command or by a new page): check its menu item and tool.
    virtual void PageViewModeShown(EditMode mode) = 0;
    /// The caption the main window should carry now.
    virtual void PageViewTitle(const wxString& title) = 0;
    /// A short word for the status bar about what the user just tried.
    virtual void PageViewNotice(const wxString& text) = 0;
    /// The other fields of the status bar: the zoom, the pointer's place and the selected
    /// region's rectangle, in picture pixels.
    enum class StatusField { Zoom = 1, Pointer = 2, Selection = 3 };
    virtual void PageViewStatus(StatusField field, const wxString& text) = 0;

protected:
    ~PageViewHost() = default;
};

class PageView : public wxWindow {
public:
    static constexpr int MinimumWidth = 400;
    static constexpr int MinimumHeight = 200;

    PageView(wxWindow* parent, PageViewHost& host, Project& project, EditHistory& history);

    /// Shows the page at that index of the project (or no page) at the given scale: scales its
    /// picture once, converts its regions, resets selection and drags, goes back to Normal mode
    /// and takes the size of the scaled picture (at least 400 x 200).
    void SetPage(std::optional<std::size_t> pageIndex, double scale);
    /// The same with the page prepared beforehand (on a worker, for a large picture).
    void SetPreparedPage(std::optional<std::size_t> pageIndex, PreparedPage prepared);
    std::optional<std::size_t> PageIndex() const { return pageIndex_; }

    /// Takes the regions again from the page after an undo or redo, keeping the mode, and selects
    /// `region` when it exists.
    void ReloadRegions(std::optional<std::size_t> region);
    /// The same, selecting every one of `regions` that exists.
    void ReloadRegions(const std::vector<std::size_t>& regions);

    /// One of the eight modes; the selection stays.
    void SetMode(EditMode mode);
    EditMode Mode() const { return mode_; }
    /// Moves, grows or shrinks every selected region by one view pixel (a group moves as one and
    /// stops as one at the picture's edge); acts only in Normal mode with a region selected and
    /// no drag.
    void ApplyRegionKey(RegionKey key);
    /// Removes every selected region, on the same conditions.
    void DeleteSelectedRegions();

    // Commands of the "Editar" menu (page_view_clipboard.cpp), each one undo step. They act in
    // every mode, but not while a drag or band is under way.
    /// Selects every region of the page.
    void SelectAllRegions();
    /// Puts the selected regions, with their functions, on the clipboard.
    void CopySelectedRegions();
    /// Copies the selected regions and removes them.
    void CutSelectedRegions();
    /// Adds the regions on the clipboard to the page, beside any they would hide and on the
    /// picture, and selects them; foreign or damaged clipboard text is refused with a word in
    /// the status bar.
    void PasteRegions();
    /// Copies of the selected regions beside them, selected; the clipboard is left alone.
    void DuplicateSelectedRegions();

    /// The primary selected region (the align modes' reference), or -1.
    int Selected() const { return selection_.Primary(); }
    const RegionSelection& Selection() const { return selection_; }
    const ScaledPage* Scaled() const { return scaled_.get(); }

    // Zoom and grid (page_view_zoom.cpp). Zooming is a way of looking: it records no undo step.
    const Viewport& View() const { return viewport_; }
    /// Sets the zoom keeping the view's middle (or the window point `anchor`) where it is;
    /// nothing without a page or during a drag.
    void SetZoom(double zoom, std::optional<wxPoint> anchor = std::nullopt);
    void ZoomIn() { SetZoom(viewport_.ZoomedIn()); }
    void ZoomOut() { SetZoom(viewport_.ZoomedOut()); }
    void ZoomToFit() { SetZoom(viewport_.FitScale()); }
    /// Scrolls the page so that content pixel (x, y) is at the top-left corner.
    void ScrollPageTo(int x, int y);
    /// The grid lines every `size` picture pixels, shown and snapped to when `on`.
    void SetGrid(bool on, int size);
    bool GridShown() const { return gridOn_; }
    int GridSize() const { return gridSize_; }
    /// The grid as it snaps now (off when hidden).
    GridSnap Snap() const;

    /// "Vistrel", the installation name, the page's name and the mode's text.
    wxString TitleText() const;
    void UpdateTitle();

    // Event entry points, public so that a benchmark can drive them like the toolkit does.
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);

private:
    struct Band {
        wxPoint anchor;
        wxPoint corner;
    };
    struct Drag {
        DragKind kind = DragKind::None;
        wxPoint press;  // where the button went down; every step is measured from there
        std::chrono::steady_clock::time_point pressed;
        ViewRect startRect;  // the pressed region's display rectangle when the press came
        // A move with several regions selected moves them all: each one's rectangle at the press,
        // in the order of the selection's indexes. Empty for a drag of one region.
        std::vector<ViewRect> groupStart;
        // A press on one of several selected regions that moves nothing selects it alone.
        bool narrowOnClick = false;
    };

    void OnPaint(wxPaintEvent& event);
    void BindViewport();
    void OnWheel(wxMouseEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnResized();
    void UpdateScrollBars();
    /// The page's editing coordinates under the pointer of a mouse event.
    wxPoint EditPoint(const wxMouseEvent& event) const;
    /// After the editing scale changed: the regions again from the page at the new scale.
    void Rescale();
    /// Shows the pointer's place, the zoom and the selected region in the status bar.
    void ShowPointer(const wxPoint& editPoint);
    void ShowZoom();
    void ShowSelection();
    /// The tooltip of the region under the pointer (none during a drag or band).
    void ShowTooltipOf(int hit);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    Page* ShownPage() const;
    /// True when the region keys may act: Normal mode, a region selected, no drag or band.
    bool CanEditSelected() const;
    /// True when a command of the "Editar" menu may act: a page shown, no drag or band.
    bool CanRunCommand() const;
    void SelectOnly(int index);
    void ClearSelection();
    /// The selection changed: the scene holds the outlines of the regions not selected.
    void SelectionChanged();
    /// The selected regions as the page holds them (picture pixels, with their functions).
    std::vector<Region> SelectedPageRegions() const;
    /// Puts the selected regions on the clipboard; false, with a word in the status bar, when
    /// the command cannot run, nothing is selected or the clipboard is not available.
    bool PutSelectionOnClipboard();
    /// Adds regions (picture pixels) at the end of the page as one undo step and selects them.
    void AddRegions(const std::vector<Region>& regions);
    /// Where regions given in picture pixels land when pasted on the shown page.
    std::vector<Region> PlacedOnPage(const std::vector<Region>& regions) const;
    /// Removes every selected region as one undo step.
    void RemoveSelected();
    void UpdateCursor(int hit, int x, int y);
    void StartDrag(int x, int y);
    /// Applies a drag step to the pointer at (x, y), once the drag delay has passed.
    void DragTo(int x, int y);
    void EndDrag();
    void EndBand(std::optional<wxPoint> releasedAt);
    /// Esc: drops the band, or puts the dragged region back where the press found it.
    void CancelGesture();
    void ReleaseMouse();
    void OpenFunctionDialog(int index);

    /// Clips the rectangle to the picture (one wholly outside is moved onto it), shows it as
    /// display region `index` and records it in the page in picture pixels as one undo step.
    void WriteBack(std::size_t index, const ViewRect& rect);
    /// Records display region `index` as it stands now against `before` (a drag that ended).
    void RecordRect(std::size_t index, const ViewRect& before);
    /// The same for several regions as one undo step; `before` in the order of `indexes`.
    void RecordRects(const std::vector<std::size_t>& indexes, const std::vector<ViewRect>& before);
    void Edited();

    // Drawing (page_view_paint.cpp).
    void RebuildScene();
    /// The selected regions in inverted colours with their outlines, where the paint reaches.
    void DrawSelection(wxDC& dc) const;
    /// True when the page is drawn from the picture prepared at the fitted scale as it is.
    bool DrawsPreparedPicture() const;
    /// The picture as the window shows it inside `box` (window pixels), inverted or not, with
    /// the grid lines or not; the grey of the view (or its inverse) beside the picture.
    wxBitmap RenderedPicture(const wxRect& box, bool inverted, bool withGrid) const;
    void RefreshViewRect(const ViewRect& rect);
    /// Repaints where these rectangles lie: each alone when they are few, else the box around
    /// them all (a paint of many scattered boxes costs far more than one large one).
    void RefreshViewRects(const std::vector<ViewRect>& rects);
    void RefreshBandEdges(const Band& band);
    void InvalidateScene();

    PageViewHost& host_;
    Project& project_;
    EditHistory& history_;
    std::optional<std::size_t> pageIndex_;
    std::unique_ptr<ScaledPage> scaled_;
    EditMode mode_ = EditMode::Normal;
    RegionSelection selection_;
    std::optional<Drag> drag_;
    std::optional<Band> band_;
    std::chrono::milliseconds dragDelay_;

    Viewport viewport_;
    bool gridOn_ = false;
    int gridSize_ = DefaultGridSize;
    int hovered_ = -1;          // the region whose tooltip is set, or -1
    wxString selectionStatus_;  // what the status bar says about the selection now

    RgbPixels fittedPixels_;   // the picture at the fitted scale
    PagePicture fullPicture_;  // the page's own picture, drawn from when zoomed
    wxBitmap picture_;         // the scaled picture, converted once per page
    wxBitmap inverted_;        // the same in inverted colours, for the selected region
    wxBitmap scene_;           // picture plus every outline but the selected region's
    bool sceneValid_ = false;
    wxString missingPicture_;  // drawn over a page whose picture could not be loaded
};

/// The text of a mode in the title: "modo normal", "alineando borde superior" ...
wxString ModeTitle(EditMode mode);

}  // namespace vistrel
