// Drawing of the page view. GTK 3 has no XOR drawing, so the look of an inverting dotted pen is
// made from plain drawing: the picture and every outline but the selected region's are kept in
// one scene bitmap; a paint copies the damaged part of it and draws the selected regions (in
// inverted colours) and the rubber band on top. A band or drag step repaints only the strips
// and boxes it touched, never the whole picture.
#include "mapper/gui/page_view.h"

#include "mapper/editing/view_sampling.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <vector>

namespace vistrel {
namespace {

const wxColour Background(ViewBackgroundShade, ViewBackgroundShade, ViewBackgroundShade);
const wxColour InvertedBackground(InvertedViewBackgroundShade, InvertedViewBackgroundShade,
                                   InvertedViewBackgroundShade);

// A dotted white line over a black one: the dashes show on light and dark pictures alike.
void DrawOutline(wxDC& dc, const wxRect& rect)
{
    static const wxPen dark(*wxBLACK, 1, wxPENSTYLE_SOLID);
    static const wxPen light(*wxWHITE, 1, wxPENSTYLE_DOT);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(dark);
    dc.DrawRectangle(rect);
    dc.SetPen(light);
    dc.DrawRectangle(rect);
}

// The scene's outlines: four one-pixel strips filled with a black-and-white stipple, drawn on the
// scene bitmap itself so that it stays in the form the screen takes it. A thousand outlines
// cost a few milliseconds this way, where dotted strokes through the toolkit take tens.
class OutlineWriter {
public:
    explicit OutlineWriter(wxDC& dc) : dc_(dc)
    {
        static const wxBrush stipple = [] {
            wxBitmap dots(4, 4, 24);
            {
                wxMemoryDC paint(dots);
                paint.SetBackground(*wxBLACK_BRUSH);
                paint.Clear();
                paint.SetPen(*wxTRANSPARENT_PEN);
                paint.SetBrush(*wxWHITE_BRUSH);
                paint.DrawRectangle(0, 0, 2, 2);
                paint.DrawRectangle(2, 2, 2, 2);
            }
            return wxBrush(dots);
        }();
        dc_.SetPen(*wxTRANSPARENT_PEN);
        dc_.SetBrush(stipple);
    }

    void Rectangle(const ViewRect& rect)
    {
        const int width = rect.right - rect.left + 1;
        const int height = rect.bottom - rect.top + 1;
        dc_.DrawRectangle(rect.left, rect.top, width, 1);
        dc_.DrawRectangle(rect.left, rect.bottom, width, 1);
        dc_.DrawRectangle(rect.left, rect.top, 1, height);
        dc_.DrawRectangle(rect.right, rect.top, 1, height);
    }

private:
    wxDC& dc_;
};

wxRect BoxOf(const WindowBox& box)
{
    return wxRect(wxPoint(box.left, box.top), wxPoint(box.right, box.bottom));
}

}  // namespace

void PageView::InvalidateScene()
{
    sceneValid_ = false;
    Refresh();
}

bool PageView::DrawsPreparedPicture() const
{
    return viewport_.IsFitted() && !gridOn_ && viewport_.ScrollX() == 0 && viewport_.ScrollY() == 0;
}

wxBitmap PageView::RenderedPicture(const wxRect& box, bool inverted, bool withGrid) const
{
    // Drawn from the picture prepared at the fitted scale when it is shown at that scale, else
    // from the page's own pixels.
    const bool fitted = viewport_.IsFitted();
    const RgbPictureView picture =
        fitted
            ? RgbPictureView{fittedPixels_.IsEmpty() ? nullptr : fittedPixels_.bytes.data(),
                             fittedPixels_.width, fittedPixels_.height}
            : RgbPictureView{fullPicture_.RgbBytes(), fullPicture_.Width(), fullPicture_.Height()};
    const double picturePixelsPerUnit = fitted ? 1.0 : 1.0 / viewport_.EditScale();
    wxImage image(box.GetWidth(), box.GetHeight(), false);
    SamplePicture(viewport_, picture, picturePixelsPerUnit,
                  {box.GetLeft(), box.GetTop(), box.GetWidth(), box.GetHeight()}, inverted,
                  withGrid ? gridSize_ : 0, image.GetData());
    return wxBitmap(image);
}

void PageView::RebuildScene()
{
    // The same bitmap is drawn on again and again: a new one would cost a full conversion for
    // the screen at its first paint.
    const wxSize size(std::max(GetClientSize().GetWidth(), 1),
                      std::max(GetClientSize().GetHeight(), 1));
    if (!scene_.IsOk() || scene_.GetSize() != size)
        scene_ = wxBitmap(size.GetWidth(), size.GetHeight(), 24);
    wxMemoryDC dc(scene_);
    dc.SetBackground(wxBrush(Background));
    dc.Clear();
    if (scaled_) {
        if (DrawsPreparedPicture()) {
            if (picture_.IsOk())
                dc.DrawBitmap(picture_, 0, 0);
        } else {
            dc.DrawBitmap(RenderedPicture(wxRect(size), false, gridOn_), 0, 0);
        }
        if (!missingPicture_.empty()) {
            dc.SetFont(GetFont());
            dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
            dc.SetTextBackground(*wxBLACK);
            dc.SetTextForeground(*wxWHITE);
            dc.DrawText(missingPicture_, 8, 8);
        }
        OutlineWriter outlines(dc);
        const auto& rects = scaled_->Rects();
        const wxRect client(size);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            if (selection_.Contains(i))
                continue;
            const WindowBox box = viewport_.ToWindow(rects[i]);
            if (BoxOf(box).Intersects(client))
                outlines.Rectangle({box.left, box.top, box.right, box.bottom});
        }
    }
    sceneValid_ = true;
}

void PageView::DrawSelection(wxDC& dc) const
{
    const wxRect updated = GetUpdateRegion().GetBox();
    const wxRect client(GetClientSize());
    // One source for every copy: selecting the inverted picture into a DC converts it.
    wxMemoryDC inverted;
    bool invertedReady = false;
    const wxBrush fill(InvertedBackground);
    for (const std::size_t index : selection_.Indexes()) {
        if (index >= scaled_->Count())
            continue;
        const wxRect box = BoxOf(viewport_.ToWindow(scaled_->Rects()[index]));
        if (!box.Intersects(updated))
            continue;
        if (!DrawsPreparedPicture()) {
            // Only the part the paint reaches is rendered: a zoomed region may be far larger
            // than the window.
            const wxRect shown = box.Intersect(client).Intersect(updated);
            if (!shown.IsEmpty())
                dc.DrawBitmap(RenderedPicture(shown, true, false), shown.GetPosition());
            DrawOutline(dc, box);
            continue;
        }
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(fill);
        dc.DrawRectangle(box);
        if (inverted_.IsOk()) {
            const wxRect onPicture = box.Intersect(wxRect(inverted_.GetSize()));
            if (!onPicture.IsEmpty()) {
                if (!invertedReady) {
                    inverted.SelectObjectAsSource(inverted_);
                    invertedReady = true;
                }
                dc.Blit(onPicture.GetPosition(), onPicture.GetSize(), &inverted,
                        onPicture.GetPosition());
            }
        }
        DrawOutline(dc, box);
    }
}

void PageView::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    // Scroll bars that came or went change the room without always telling.
    const wxSize client = GetClientSize();
    if (!scene_.IsOk() || scene_.GetSize() != client) {
        viewport_.SetClientSize(client.GetWidth(), client.GetHeight());
        sceneValid_ = false;
    }
    if (!sceneValid_)
        RebuildScene();
    // Only the damaged boxes are copied: a band or drag step touches a few strips.
    wxMemoryDC scene;
    scene.SelectObjectAsSource(scene_);
    for (wxRegionIterator damaged(GetUpdateRegion()); damaged; ++damaged) {
        const wxRect box = damaged.GetRect();
        dc.Blit(box.GetPosition(), box.GetSize(), &scene, box.GetPosition());
    }
    if (!scaled_)
        return;
    DrawSelection(dc);
    if (band_)
        DrawOutline(dc, BoxOf(viewport_.ToWindow(Normalised(band_->anchor.x, band_->anchor.y,
                                                            band_->corner.x, band_->corner.y))));
    ShowSelection();
}

void PageView::RefreshViewRect(const ViewRect& rect)
{
    RefreshRect(BoxOf(viewport_.ToWindow(rect)).Inflate(1), false);
}

void PageView::RefreshViewRects(const std::vector<ViewRect>& rects)
{
    constexpr std::size_t FewBoxes = 8;
    if (rects.size() <= FewBoxes) {
        for (const ViewRect& rect : rects)
            RefreshViewRect(rect);
        return;
    }
    RefreshViewRect(BoundsOf(rects));
}

void PageView::RefreshBandEdges(const Band& band)
{
    const wxRect box = BoxOf(
        viewport_.ToWindow(Normalised(band.anchor.x, band.anchor.y, band.corner.x, band.corner.y)));
    // The four sides, each a strip a few pixels wide; the inside of the band is untouched.
    RefreshRect(wxRect(box.GetLeft() - 1, box.GetTop() - 1, box.GetWidth() + 2, 3), false);
    RefreshRect(wxRect(box.GetLeft() - 1, box.GetBottom() - 1, box.GetWidth() + 2, 3), false);
    RefreshRect(wxRect(box.GetLeft() - 1, box.GetTop() - 1, 3, box.GetHeight() + 2), false);
    RefreshRect(wxRect(box.GetRight() - 1, box.GetTop() - 1, 3, box.GetHeight() + 2), false);
}

}  // namespace vistrel
