// Drawing of the page view. GTK 3 has no XOR drawing, so the look of an inverting dotted pen is
// made from plain drawing: the picture and every outline but the selected region's are kept in
// one scene bitmap; a paint copies the damaged part of it and draws the selected regions (in
// inverted colours) and the rubber band on top. A band or drag step repaints only the strips
// and boxes it touched, never the whole picture.
#include "mapper/gui/page_view.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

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

// Grid lines lighten a dark pixel and darken a light one: faint on any picture.
unsigned char GridShade(unsigned char value)
{
    return static_cast<unsigned char>(value < 128 ? value + 56 : value - 56);
}

// Grid lines closer than this on screen would hide the picture; they are not drawn (regions
// still snap to them).
constexpr int kDensestGrid = 4;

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
    // from the page's own pixels: one sample per editing unit, each a square of window pixels.
    const bool fitted = viewport_.IsFitted();
    const unsigned char* source = fitted ? fittedPixels_.bytes.data() : fullPicture_.RgbBytes();
    if (fitted && fittedPixels_.IsEmpty())
        source = nullptr;
    const int sourceWidth = fitted ? fittedPixels_.width : fullPicture_.Width();
    const int sourceHeight = fitted ? fittedPixels_.height : fullPicture_.Height();
    const double perUnit = fitted ? 1.0 : 1.0 / viewport_.EditScale();
    const PictureArea area = viewport_.EditArea();

    const auto sourceIndex = [&](int unit, int areaSize, int sourceSize) {
        if (unit < 0 || unit >= areaSize || sourceSize <= 0)
            return -1;
        return std::min(static_cast<int>(unit * perUnit), sourceSize - 1);
    };
    std::vector<int> columns(static_cast<std::size_t>(box.GetWidth()));
    std::vector<int> rows(static_cast<std::size_t>(box.GetHeight()));
    for (int i = 0; i < box.GetWidth(); ++i)
        columns[static_cast<std::size_t>(i)] =
            sourceIndex(viewport_.ToEditX(box.GetLeft() + i), area.width, sourceWidth);
    for (int i = 0; i < box.GetHeight(); ++i)
        rows[static_cast<std::size_t>(i)] =
            sourceIndex(viewport_.ToEditY(box.GetTop() + i), area.height, sourceHeight);

    // The window columns and rows the grid lines fall on.
    std::vector<char> gridColumns(columns.size(), 0);
    std::vector<char> gridRows(rows.size(), 0);
    const double scale = viewport_.EditScale();
    if (withGrid && gridSize_ * scale * viewport_.Magnification() >= kDensestGrid) {
        const auto mark = [&](std::vector<char>& marks, int firstWindow, bool across) {
            const int lastWindow = firstWindow + static_cast<int>(marks.size()) - 1;
            const int firstEdit =
                across ? viewport_.ToEditX(firstWindow) : viewport_.ToEditY(firstWindow);
            const int lastEdit =
                across ? viewport_.ToEditX(lastWindow) : viewport_.ToEditY(lastWindow);
            const int firstLine = static_cast<int>(std::floor(firstEdit / scale / gridSize_));
            const int lastLine = static_cast<int>(std::ceil(lastEdit / scale / gridSize_));
            for (int line = std::max(firstLine, 0); line <= lastLine; ++line) {
                const int edit = RoundHalfUp(static_cast<double>(line) * gridSize_ * scale);
                const int window =
                    (across ? viewport_.WindowX(edit) : viewport_.WindowY(edit)) - firstWindow;
                if (window >= 0 && window < static_cast<int>(marks.size()))
                    marks[static_cast<std::size_t>(window)] = 1;
            }
        };
        mark(gridColumns, box.GetLeft(), true);
        mark(gridRows, box.GetTop(), false);
    }

    // Row by row: copy the samples, then invert and shade only where needed, so that the
    // common case is a plain copy.
    std::vector<std::ptrdiff_t> offsets(columns.size());
    for (std::size_t x = 0; x < columns.size(); ++x)
        offsets[x] = columns[x] < 0 ? -1 : static_cast<std::ptrdiff_t>(columns[x]) * 3;
    std::vector<std::size_t> gridColumnList;
    for (std::size_t x = 0; x < gridColumns.size(); ++x)
        if (gridColumns[x] && columns[x] >= 0)
            gridColumnList.push_back(x);
    static const unsigned char kBlack[3] = {0, 0, 0};

    wxImage image(box.GetWidth(), box.GetHeight(), false);
    const std::size_t rowBytes = columns.size() * 3;
    const unsigned char background = inverted ? 63 : 192;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        unsigned char* out = image.GetData() + y * rowBytes;
        const int row = rows[y];
        if (row < 0) {
            std::memset(out, background, rowBytes);
            continue;
        }
        const unsigned char* sourceRow =
            source
                ? source + static_cast<std::size_t>(row) * static_cast<std::size_t>(sourceWidth) * 3
                : nullptr;
        for (std::size_t x = 0; x < offsets.size(); ++x) {
            const std::ptrdiff_t offset = offsets[x];
            const unsigned char* pixel = offset < 0  ? nullptr
                                         : sourceRow ? sourceRow + offset
                                                     : kBlack;
            unsigned char* to = out + x * 3;
            if (!pixel) {
                to[0] = to[1] = to[2] = background;
                continue;
            }
            to[0] = pixel[0];
            to[1] = pixel[1];
            to[2] = pixel[2];
            if (inverted) {
                to[0] = static_cast<unsigned char>(255 - to[0]);
                to[1] = static_cast<unsigned char>(255 - to[1]);
                to[2] = static_cast<unsigned char>(255 - to[2]);
            }
        }
        if (gridRows[y]) {
            for (std::size_t x = 0; x < offsets.size(); ++x)
                if (offsets[x] >= 0)
                    for (int c = 0; c < 3; ++c)
                        out[x * 3 + c] = GridShade(out[x * 3 + c]);
        } else {
            for (std::size_t x : gridColumnList)
                for (int c = 0; c < 3; ++c)
                    out[x * 3 + c] = GridShade(out[x * 3 + c]);
        }
    }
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
    dc.SetBackground(wxBrush(kBackground));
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
    const wxBrush fill(kInvertedBackground);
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
    constexpr std::size_t kFewBoxes = 8;
    if (rects.size() <= kFewBoxes) {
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
