/*
 * Converts page regions to view rectangles by multiplying with the scale, and back by dividing.
 * Edits here touch only the rectangles, never the page, so the caller has to make matching changes
 * at the same index or call Resync to rebuild the list.
 */
#include "mapper/editing/scaled_page.h"

#include <algorithm>

namespace vistrel {
namespace {
// Far beyond any screen, and small enough that widths and moves of display rectangles cannot
// overflow, whatever coordinates a project file holds.
constexpr int ViewLimit = 1 << 24;

int ToViewCoordinate(std::int32_t coordinate, double scale)
{
    // The product is a double, and RoundHalfUp limits it to int32 before the clamp narrows it
    // further.
    return std::clamp(RoundHalfUp(coordinate * scale), -ViewLimit, ViewLimit);
}
}  // namespace

// A scale that is zero, negative or NaN becomes 1, which keeps the division in ToPage valid. The
// picture's initialiser reads scale_, so scale_ has to stay declared before picture_.
ScaledPage::ScaledPage(const Page& page, double scale)
    : scale_(scale > 0 ? scale : 1.0), picture_(page.Picture().ScaledCopy(scale_))
{
    Resync(page);
}

ScaledPage::ScaledPage(const Page& page, double scale, PictureArea area)
    : scale_(scale > 0 ? scale : 1.0), picture_(PagePicture::Blank(area.width, area.height))
{
    Resync(page);
}

int ScaledPage::HitTest(int x, int y) const
{
    for (std::size_t i = 0; i < rects_.size(); ++i)
        if (rects_[i].Contains(x, y))
            return static_cast<int>(i);
    return -1;
}

Region ScaledPage::ToPage(const ViewRect& rect) const
{
    // Below scale 1 this does not exactly undo ToView: at 0.5, page coordinate 21 shows at 11
    // (10.5 rounded up) and comes back as 22.
    return Region(RoundHalfUp(rect.left / scale_), RoundHalfUp(rect.top / scale_),
                  RoundHalfUp(rect.right / scale_), RoundHalfUp(rect.bottom / scale_));
}

ViewRect ScaledPage::ToView(const Region& region) const
{
    return Normalised(
        ToViewCoordinate(region.Left(), scale_), ToViewCoordinate(region.Top(), scale_),
        ToViewCoordinate(region.Right(), scale_), ToViewCoordinate(region.Bottom(), scale_));
}

void ScaledPage::SetRect(std::size_t index, const ViewRect& rect)
{
    if (index < rects_.size())
        rects_[index] = Normalised(rect.left, rect.top, rect.right, rect.bottom);
}

void ScaledPage::Insert(std::size_t index, const ViewRect& rect)
{
    // An index past the end appends.
    rects_.insert(rects_.begin() + static_cast<std::ptrdiff_t>(std::min(index, rects_.size())),
                  rect);
}

void ScaledPage::Remove(std::size_t index)
{
    if (index < rects_.size())
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(index));
}

void ScaledPage::Resync(const Page& page)
{
    rects_.clear();
    rects_.reserve(page.Regions().size());
    for (const auto& region : page.Regions())
        rects_.push_back(ToView(region));
}

}  // namespace vistrel
