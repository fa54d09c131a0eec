// Drawing of the page view. GTK 3 has no XOR drawing, so the look of the old inverted pen is
// made from plain drawing: the picture and every outline but the selected region's are kept in
// one scene bitmap; a paint copies the damaged part of it and draws the selected region (in
// inverted colours) and the rubber band on top. A band or drag step repaints only the strips
// and boxes it touched, never the whole picture.
#include "page_view.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>

namespace vistrel {
namespace {

const wxColour kBackground(192, 192, 192);
const wxColour kInvertedBackground(63, 63, 63);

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

// The same dashes written straight into the scene's pixels: a thousand outlines cost well under
// a millisecond this way, where a thousand dotted strokes through the toolkit take tens.
class OutlineWriter {
public:
    explicit OutlineWriter(wxImage& image)
        : data_(image.GetData()), width_(image.GetWidth()), height_(image.GetHeight())
    {
    }

    void Rectangle(const ViewRect& rect)
    {
        for (int x = std::max(rect.left, 0); x <= std::min(rect.right, width_ - 1); ++x) {
            Dash(x, rect.top, x - rect.left);
            Dash(x, rect.bottom, x - rect.left);
        }
        for (int y = std::max(rect.top, 0); y <= std::min(rect.bottom, height_ - 1); ++y) {
            Dash(rect.left, y, y - rect.top);
            Dash(rect.right, y, y - rect.top);
        }
    }

private:
    void Dash(int x, int y, int along)
    {
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return;
        const unsigned char shade = (along / 2) % 2 == 0 ? 255 : 0;
        unsigned char* pixel = data_ + (static_cast<std::size_t>(y) * width_ + x) * 3;
        pixel[0] = pixel[1] = pixel[2] = shade;
    }

    unsigned char* data_;
    int width_;
    int height_;
};

// Edges belong to the region, so its box is one pixel wider and higher than right - left.
wxRect BoxOf(const ViewRect& rect)
{
    return wxRect(wxPoint(rect.left, rect.top), wxPoint(rect.right, rect.bottom));
}

}  // namespace

void PageView::PreparePictures()
{
    picture_ = wxImage();
    inverted_ = wxBitmap();
    if (!scaled_)
        return;
    const wxImage image = scaled_->Picture().ForDrawing();
    if (!image.IsOk())
        return;
    picture_ = image;
    wxImage inverted = image.Copy();
    unsigned char* data = inverted.GetData();
    const std::size_t bytes = static_cast<std::size_t>(inverted.GetWidth()) * inverted.GetHeight() * 3;
    for (std::size_t i = 0; i < bytes; ++i)
        data[i] = static_cast<unsigned char>(255 - data[i]);
    inverted_ = wxBitmap(inverted);
}

void PageView::InvalidateScene()
{
    sceneValid_ = false;
    Refresh();
}

void PageView::RebuildScene()
{
    const wxSize size = GetClientSize();
    wxImage scene(std::max(size.GetWidth(), 1), std::max(size.GetHeight(), 1), false);
    scene.SetRGB(wxRect(scene.GetSize()), kBackground.Red(), kBackground.Green(), kBackground.Blue());
    if (scaled_) {
        if (picture_.IsOk())
            scene.Paste(picture_, 0, 0);
        OutlineWriter outlines(scene);
        const auto& rects = scaled_->Rects();
        for (std::size_t i = 0; i < rects.size(); ++i)
            if (static_cast<int>(i) != selected_)
                outlines.Rectangle(rects[i]);
    }
    scene_ = wxBitmap(scene);
    sceneValid_ = true;
}

void PageView::DrawSelected(wxDC& dc, const ViewRect& rect) const
{
    const wxRect box = BoxOf(rect);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(kInvertedBackground));
    dc.DrawRectangle(box);
    if (inverted_.IsOk()) {
        const wxRect onPicture = box.Intersect(wxRect(inverted_.GetSize()));
        if (!onPicture.IsEmpty()) {
            wxMemoryDC source;
            source.SelectObjectAsSource(inverted_);
            dc.Blit(onPicture.GetPosition(), onPicture.GetSize(), &source, onPicture.GetPosition());
        }
    }
    DrawOutline(dc, box);
}

void PageView::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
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
    if (selected_ >= 0 && static_cast<std::size_t>(selected_) < scaled_->Count())
        DrawSelected(dc, scaled_->Rects()[static_cast<std::size_t>(selected_)]);
    if (band_) {
        const wxRect box(band_->anchor, band_->corner);
        DrawOutline(dc, box);
    }
}

void PageView::RefreshViewRect(const ViewRect& rect)
{
    RefreshRect(BoxOf(rect).Inflate(1), false);
}

void PageView::RefreshBandEdges(const Band& band)
{
    const wxRect box(band.anchor, band.corner);
    // The four sides, each a strip a few pixels wide; the inside of the band is untouched.
    RefreshRect(wxRect(box.GetLeft() - 1, box.GetTop() - 1, box.GetWidth() + 2, 3), false);
    RefreshRect(wxRect(box.GetLeft() - 1, box.GetBottom() - 1, box.GetWidth() + 2, 3), false);
    RefreshRect(wxRect(box.GetLeft() - 1, box.GetTop() - 1, 3, box.GetHeight() + 2), false);
    RefreshRect(wxRect(box.GetRight() - 1, box.GetTop() - 1, 3, box.GetHeight() + 2), false);
}

}  // namespace vistrel
