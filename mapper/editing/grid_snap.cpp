/*
 * Rounds editing coordinates to grid lines, and shifts the pointer of a drag so that the dragged
 * edges land on them.
 */
#include "mapper/editing/grid_snap.h"

namespace vistrel {

// A scale that is not positive becomes 1, so Snapped never divides by zero.
GridSnap::GridSnap(int size, double editScale)
    : size_(size > 0 ? size : 0), editScale_(editScale > 0 ? editScale : 1.0)
{}

int GridSnap::Snapped(int value) const
{
    if (!IsOn())
        return value;
    // With size 10 and scale 0.5, 12 is picture pixel 24; the nearest line is 20, which is 10 in
    // editing units.
    const double picture = value / editScale_;
    const double line = static_cast<double>(RoundHalfUp(picture / size_)) * size_;
    return RoundHalfUp(line * editScale_);
}

GridSnap::Point GridSnap::DragPointer(const ViewRect& start, DragKind kind, int x, int y,
                                      int pressX, int pressY) const
{
    if (!IsOn() || kind == DragKind::None)
        return {x, y};
    // The corner is snapped, not the pointer. With size 10 at scale 1, left 100, press at 105 and
    // pointer at 112, the corner would be at 107 and snaps to 110, so the pointer is reported at
    // 115.
    if (kind == DragKind::Move)
        return {pressX + Snapped(start.left + x - pressX) - start.left,
                pressY + Snapped(start.top + y - pressY) - start.top};
    return {Snapped(x), Snapped(y)};
}

}  // namespace vistrel
