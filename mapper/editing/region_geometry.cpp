#include "mapper/editing/region_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vistrel {

ViewRect Normalised(int x1, int y1, int x2, int y2)
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

DragKind HandleAt(const ViewRect& rect, int x, int y, int margin)
{
    const bool nearTop = std::abs(y - rect.top) <= margin;
    const bool nearBottom = std::abs(y - rect.bottom) <= margin;
    if (std::abs(x - rect.left) <= margin)
        return nearTop ? DragKind::TopLeft : nearBottom ? DragKind::BottomLeft : DragKind::Left;
    if (std::abs(x - rect.right) <= margin)
        return nearTop ? DragKind::TopRight : nearBottom ? DragKind::BottomRight : DragKind::Right;
    return nearTop ? DragKind::Top : nearBottom ? DragKind::Bottom : DragKind::Move;
}

ViewRect AppliedMode(EditMode mode, const ViewRect& target, const ViewRect& reference)
{
    ViewRect r = target;
    switch (mode) {
        case EditMode::Normal:
            break;
        case EditMode::AlignTop:
            r.top = reference.top;
            r.bottom = reference.top + target.Height();
            break;
        case EditMode::AlignBottom:
            r.top = reference.bottom - target.Height();
            r.bottom = reference.bottom;
            break;
        case EditMode::AlignLeft:
            r.left = reference.left;
            r.right = reference.left + target.Width();
            break;
        case EditMode::AlignRight:
            r.left = reference.right - target.Width();
            r.right = reference.right;
            break;
        case EditMode::EqualHeight:
            r.bottom = target.top + reference.Height();
            break;
        case EditMode::EqualWidth:
            r.right = target.left + reference.Width();
            break;
        case EditMode::EqualSize:
            r.bottom = target.top + reference.Height();
            r.right = target.left + reference.Width();
            break;
    }
    return r;
}

ViewRect AfterKey(const ViewRect& rect, RegionKey key)
{
    ViewRect r = rect;
    switch (key) {
        case RegionKey::MoveLeft:
            --r.left;
            --r.right;
            break;
        case RegionKey::MoveRight:
            ++r.left;
            ++r.right;
            break;
        case RegionKey::MoveUp:
            --r.top;
            --r.bottom;
            break;
        case RegionKey::MoveDown:
            ++r.top;
            ++r.bottom;
            break;
        case RegionKey::GrowLeft:
            --r.left;
            break;
        case RegionKey::GrowRight:
            ++r.right;
            break;
        case RegionKey::GrowUp:
            --r.top;
            break;
        case RegionKey::GrowDown:
            ++r.bottom;
            break;
        case RegionKey::ShrinkFromRight:
            --r.right;
            break;
        case RegionKey::ShrinkFromLeft:
            ++r.left;
            break;
        case RegionKey::ShrinkFromBottom:
            --r.bottom;
            break;
        case RegionKey::ShrinkFromTop:
            ++r.top;
            break;
    }
    return Normalised(r.left, r.top, r.right, r.bottom);
}

bool ClipToPicture(const ViewRect& rect, const PictureArea& area, ViewRect& clipped)
{
    if (area.IsEmpty() || rect.right < 0 || rect.bottom < 0 || rect.left > area.width - 1 ||
        rect.top > area.height - 1)
        return false;
    clipped = {std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, area.width - 1),
               std::min(rect.bottom, area.height - 1)};
    return true;
}

namespace {
// Shifts [low, high] into [0, limit - 1] keeping its length, or clips it when it is longer.
void KeepSpanInside(int& low, int& high, int limit)
{
    const int last = std::max(limit - 1, 0);
    if (high - low > last) {
        low = std::max(low, 0);
        high = std::min(high, last);
        if (low > high)  // wholly outside on one side
            low = high = std::clamp(low, 0, last);
        return;
    }
    if (low < 0) {
        high -= low;
        low = 0;
    } else if (high > last) {
        low -= high - last;
        high = last;
    }
}
}  // namespace

ViewRect KeptOnPicture(const ViewRect& rect, const PictureArea& area)
{
    ViewRect r = rect;
    KeepSpanInside(r.left, r.right, area.width);
    KeepSpanInside(r.top, r.bottom, area.height);
    return r;
}

namespace {
// The edge from `before` to `after`, stopped at [0, last] when it goes that way; an edge already
// past the picture's edge stays where it is rather than jumping back.
int EdgeStopped(int before, int after, int last)
{
    if (after > before)
        return std::min(after, std::max(before, last));
    if (after < before)
        return std::max(after, std::min(before, 0));
    return after;
}

// The shift from `before` to `after` of a span [low, high], cut so that the span goes no further
// past [0, last] than it already was.
int ShiftStopped(int low, int high, int shift, int last)
{
    if (shift > 0)
        return std::min(shift, std::max(0, last - high));
    if (shift < 0)
        return std::max(shift, std::min(0, -low));
    return 0;
}

// One axis of an edge drag: `fixed` stays, `moving` went from `from` to the pointer `to`. The
// span keeps at least MinimumBand, on the pointer's side of the fixed edge when that fits on the
// picture, else on the other side.
void DragEdge(int fixed, int from, int to, int last, int& low, int& high)
{
    const int edge = EdgeStopped(from, to, last);
    int other = edge;
    if (std::abs(edge - fixed) < MinimumBand) {
        const bool above = edge != fixed ? edge > fixed : from > fixed;
        const int upper = fixed + MinimumBand;
        const int lower = fixed - MinimumBand;
        const int limit = std::max(last, fixed);
        if (above)
            other = upper <= limit || lower < std::min(0, fixed) ? upper : lower;
        else
            other = lower >= std::min(0, fixed) || upper > limit ? lower : upper;
    }
    low = std::min(fixed, other);
    high = std::max(fixed, other);
}
}  // namespace

ViewRect DraggedOnPicture(const ViewRect& start, DragKind kind, int x, int y, int pressX,
                          int pressY, const PictureArea& area)
{
    const int lastX = area.width - 1;
    const int lastY = area.height - 1;
    ViewRect r = start;
    if (kind == DragKind::Move) {
        const int dx = ShiftStopped(start.left, start.right, x - pressX, lastX);
        const int dy = ShiftStopped(start.top, start.bottom, y - pressY, lastY);
        return {start.left + dx, start.top + dy, start.right + dx, start.bottom + dy};
    }
    // The pointer sets the edge as far as it moved from the press, so a press a few pixels
    // inside the edge does not make the edge jump to the pointer.
    const bool left =
        kind == DragKind::Left || kind == DragKind::TopLeft || kind == DragKind::BottomLeft;
    const bool right =
        kind == DragKind::Right || kind == DragKind::TopRight || kind == DragKind::BottomRight;
    const bool top =
        kind == DragKind::Top || kind == DragKind::TopLeft || kind == DragKind::TopRight;
    const bool bottom =
        kind == DragKind::Bottom || kind == DragKind::BottomLeft || kind == DragKind::BottomRight;
    if (left)
        DragEdge(start.right, start.left, x, lastX, r.left, r.right);
    if (right)
        DragEdge(start.left, start.right, x, lastX, r.left, r.right);
    if (top)
        DragEdge(start.bottom, start.top, y, lastY, r.top, r.bottom);
    if (bottom)
        DragEdge(start.top, start.bottom, y, lastY, r.top, r.bottom);
    return r;
}

ViewRect KeyedOnPicture(const ViewRect& rect, RegionKey key, const PictureArea& area)
{
    const ViewRect keyed = AfterKey(rect, key);
    const int lastX = area.width - 1;
    const int lastY = area.height - 1;
    switch (key) {
        case RegionKey::MoveLeft:
        case RegionKey::MoveRight:
        case RegionKey::MoveUp:
        case RegionKey::MoveDown: {
            const int dx = ShiftStopped(rect.left, rect.right, keyed.left - rect.left, lastX);
            const int dy = ShiftStopped(rect.top, rect.bottom, keyed.top - rect.top, lastY);
            return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
        }
        default:
            return {EdgeStopped(rect.left, keyed.left, lastX),
                    EdgeStopped(rect.top, keyed.top, lastY),
                    EdgeStopped(rect.right, keyed.right, lastX),
                    EdgeStopped(rect.bottom, keyed.bottom, lastY)};
    }
}

std::int32_t RoundHalfUp(double value)
{
    const double rounded = std::floor(value + 0.5);
    if (!(rounded > std::numeric_limits<std::int32_t>::min()))  // also catches NaN
        return rounded > 0 ? std::numeric_limits<std::int32_t>::max()
                           : std::numeric_limits<std::int32_t>::min();
    if (rounded >= std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded);
}

double FitScale(int width, int height, int availableWidth, int availableHeight)
{
    if (width <= availableWidth && height <= availableHeight)
        return 1.0;
    // A picture may be wider than the room but no higher (or the reverse); the ratio of a side
    // that fits is 1 or more and must not win over the other.
    const double byWidth =
        width > 0 ? static_cast<double>(std::max(availableWidth, 1)) / width : 1.0;
    const double byHeight =
        height > 0 ? static_cast<double>(std::max(availableHeight, 1)) / height : 1.0;
    return std::min({byWidth, byHeight, 1.0});
}

}  // namespace vistrel
