/*
 * Keeps selected region indexes as an ascending vector without repeats, plus one primary index.
 * Searches are binary, so every change has to leave the vector in that order. FixPrimary restores
 * the second rule: the primary is itself selected, or -1 when nothing is. The functions at the end
 * fold rectangles into one enclosing box.
 */
#include "mapper/editing/region_selection.h"

#include <algorithm>

namespace vistrel {

bool RegionSelection::Contains(std::size_t index) const
{
    return std::binary_search(indexes_.begin(), indexes_.end(), index);
}

void RegionSelection::Clear()
{
    indexes_.clear();
    primary_ = -1;
}

void RegionSelection::SelectOnly(std::size_t index)
{
    indexes_.assign(1, index);
    primary_ = static_cast<int>(index);
}

void RegionSelection::Toggle(std::size_t index)
{
    // One search serves both cases: it finds the index itself or the place where inserting it
    // keeps the order.
    const auto at = std::lower_bound(indexes_.begin(), indexes_.end(), index);
    if (at != indexes_.end() && *at == index) {
        indexes_.erase(at);
        FixPrimary();
    } else {
        indexes_.insert(at, index);
        primary_ = static_cast<int>(index);
    }
}

void RegionSelection::SelectAll(std::size_t count)
{
    indexes_.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        indexes_[i] = i;
    // A primary below count stays; otherwise it becomes 0, or -1 when count is 0.
    FixPrimary();
}

void RegionSelection::Set(std::vector<std::size_t> indexes, int primary)
{
    // unique drops only neighbouring repeats, so the sort comes first: {4, 1, 4} becomes {1, 4}.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    indexes_ = std::move(indexes);
    primary_ = primary;
    FixPrimary();
}

void RegionSelection::MakePrimary(std::size_t index)
{
    if (Contains(index))
        primary_ = static_cast<int>(index);
}

void RegionSelection::RegionRemoved(std::size_t index)
{
    const auto at = std::lower_bound(indexes_.begin(), indexes_.end(), index);
    // Erases one element or an empty range; either way the result points at the first index above
    // the removed one. Removing 3 from {1, 3, 5} leaves {1, 5}, and the loop turns 5 into 4.
    auto later = indexes_.erase(at, at != indexes_.end() && *at == index ? at + 1 : at);
    for (; later != indexes_.end(); ++later)
        --*later;
    // The primary shifts with the indexes before FixPrimary looks it up, or it would name a
    // different region.
    if (primary_ == static_cast<int>(index))
        primary_ = -1;
    else if (primary_ > static_cast<int>(index))
        --primary_;
    FixPrimary();
}

void RegionSelection::RegionInserted(std::size_t index)
{
    // The inserted region is not selected: inserting at 3 turns {1, 3} into {1, 4}.
    for (auto at = std::lower_bound(indexes_.begin(), indexes_.end(), index); at != indexes_.end();
         ++at)
        ++*at;
    if (primary_ >= static_cast<int>(index))
        ++primary_;
}

void RegionSelection::KeepBelow(std::size_t count)
{
    indexes_.erase(std::lower_bound(indexes_.begin(), indexes_.end(), count), indexes_.end());
    FixPrimary();
}

void RegionSelection::FixPrimary()
{
    if (primary_ >= 0 && Contains(static_cast<std::size_t>(primary_)))
        return;
    primary_ = indexes_.empty() ? -1 : static_cast<int>(indexes_.front());
}

namespace {
void Widen(ViewRect& bounds, bool& first, const ViewRect& r)
{
    // The first rectangle replaces the default one; merging with it would stretch the box to 0, 0.
    if (first) {
        bounds = r;
        first = false;
        return;
    }
    bounds.left = std::min(bounds.left, r.left);
    bounds.top = std::min(bounds.top, r.top);
    bounds.right = std::max(bounds.right, r.right);
    bounds.bottom = std::max(bounds.bottom, r.bottom);
}
}  // namespace

ViewRect BoundsOf(const std::vector<ViewRect>& rects, const std::vector<std::size_t>& indexes)
{
    bool first = true;
    ViewRect bounds;
    for (const std::size_t index : indexes)
        if (index < rects.size())
            Widen(bounds, first, rects[index]);
    return bounds;
}

ViewRect BoundsOf(const std::vector<ViewRect>& rects)
{
    bool first = true;
    ViewRect bounds;
    for (const ViewRect& r : rects)
        Widen(bounds, first, r);
    return bounds;
}

}  // namespace vistrel
