#pragma once
// The working copy of the shown page in view pixels (the page view edits on it): the picture
// scaled once, and one display rectangle per page region at the same index.

#include "mapper/editing/region_geometry.h"
#include "mapper/project/page.h"

#include <cstddef>
#include <vector>

namespace vistrel {

class ScaledPage {
public:
    /// Scales the page's picture (box filter, truncated size) and converts every region to view
    /// pixels: coordinate x scale, rounded to the nearest integer, halves upward.
    ScaledPage(const Page& page, double scale);
    /// The regions at that scale over a picture area of that size, the picture itself left
    /// unscaled (a zoomed view draws it from the page's own pixels).
    ScaledPage(const Page& page, double scale, PictureArea area);

    double Scale() const { return scale_; }
    const PagePicture& Picture() const { return picture_; }
    /// The picture's area in view pixels, which edits keep regions on.
    PictureArea Area() const { return {picture_.Width(), picture_.Height()}; }

    const std::vector<ViewRect>& Rects() const { return rects_; }
    std::size_t Count() const { return rects_.size(); }

    /// The first region, in order, that contains the point (edges included), or -1.
    int HitTest(int x, int y) const;

    /// The page rectangle a display rectangle is written back as: each coordinate divided by the
    /// scale, rounded halves upward.
    Region ToPage(const ViewRect& rect) const;
    /// The display rectangle of a page region.
    ViewRect ToView(const Region& region) const;

    void SetRect(std::size_t index, const ViewRect& rect);
    void Insert(std::size_t index, const ViewRect& rect);
    void Remove(std::size_t index);
    /// Recomputes every display rectangle from the page (after an undo or redo).
    void Resync(const Page& page);

private:
    double scale_;
    PagePicture picture_;
    std::vector<ViewRect> rects_;
};

}  // namespace vistrel
