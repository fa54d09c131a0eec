#pragma once
// The regions selected on the shown page: any number of them, by index, with one of them the
// primary. The primary is the region a plain click chose last: the reference of the align and
// equal-size modes and the one the function dialog opens for. Indexes follow the page when
// regions are removed or inserted before them.

#include "mapper/editing/region_geometry.h"

#include <cstddef>
#include <vector>

namespace vistrel {

class RegionSelection {
public:
    bool IsEmpty() const { return indexes_.empty(); }
    std::size_t Size() const { return indexes_.size(); }
    /// The primary region, or -1 when nothing is selected.
    int Primary() const { return primary_; }
    bool Contains(std::size_t index) const;
    /// Every selected index, ascending.
    const std::vector<std::size_t>& Indexes() const { return indexes_; }

    void Clear();
    /// That region alone, as a plain click selects it.
    void SelectOnly(std::size_t index);
    /// Ctrl+click: adds the region (it becomes the primary) or takes it out again; the primary
    /// then passes to the lowest region still selected.
    void Toggle(std::size_t index);
    /// The first `count` regions (every region of the page); the primary stays when it is one of
    /// them, else it is the first.
    void SelectAll(std::size_t count);
    /// Exactly these regions (any order, repeats ignored), the primary being `primary` when it is
    /// one of them, else the lowest.
    void Set(std::vector<std::size_t> indexes, int primary);
    /// Makes a selected region the primary; nothing for a region not selected.
    void MakePrimary(std::size_t index);

    /// The region at `index` left the page: it leaves the selection, later indexes move up.
    void RegionRemoved(std::size_t index);
    /// A region was put in at `index`: later indexes move down.
    void RegionInserted(std::size_t index);
    /// Drops indexes of `count` or more (the page lost regions behind the view's back).
    void KeepBelow(std::size_t count);

private:
    void FixPrimary();

    std::vector<std::size_t> indexes_;
    int primary_ = -1;
};

/// The smallest rectangle that holds every listed rectangle (a group moves as this box does).
/// An empty list gives an empty rectangle at 0, 0.
ViewRect BoundsOf(const std::vector<ViewRect>& rects, const std::vector<std::size_t>& indexes);
/// The same over all of them.
ViewRect BoundsOf(const std::vector<ViewRect>& rects);

}  // namespace vistrel
