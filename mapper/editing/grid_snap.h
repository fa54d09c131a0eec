#pragma once
// The grid that creating, moving and resizing regions snap to: a line every so many picture
// pixels. The page view edits in its own units (picture pixels from 100 % on, fewer below), so
// the lines are found in picture pixels and taken back to those units.

#include "mapper/editing/region_geometry.h"

namespace vistrel {

/// Grid sizes offered to the user, in picture pixels.
inline constexpr int GridSizes[] = {5, 8, 10, 16, 20, 25, 32, 50};
inline constexpr int DefaultGridSize = 10;

class GridSnap {
public:
    /// No grid: nothing snaps.
    GridSnap() = default;
    /// Lines every `size` picture pixels (none when size is not positive), for editing units at
    /// `editScale` (1 for picture pixels).
    GridSnap(int size, double editScale);

    bool IsOn() const { return size_ > 0; }
    /// The editing coordinate of the grid line nearest to `value` (halves to the greater one);
    /// `value` itself when the grid is off.
    int Snapped(int value) const;

    struct Point {
        int x;
        int y;
        friend bool operator==(const Point&, const Point&) = default;
    };
    /// Where a drag takes the pointer to be when it is at (x, y), so that the drag rules put
    /// what it moves on the grid: a dragged edge or corner on the nearest lines, a moved region's
    /// top-left corner on the nearest lines (its size kept). `start` is the region when the
    /// press came at (pressX, pressY).
    Point DragPointer(const ViewRect& start, DragKind kind, int x, int y, int pressX,
                      int pressY) const;

private:
    int size_ = 0;
    double editScale_ = 1.0;
};

}  // namespace vistrel
