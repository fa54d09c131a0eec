#include "mapper/editing/paste_placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <tuple>

namespace vistrel {
namespace {

// Picture pixels are added up in 64 bits: a region from a file may span the whole 32-bit range.
struct Span {
    std::int64_t low;
    std::int64_t high;
};

std::int32_t Narrowed(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The shift that brings [low, high] inside [0, last] keeping its length; a longer span is
// brought to start at 0.
std::int64_t ShiftInside(Span span, std::int64_t last)
{
    if (span.high - span.low > last || span.low < 0)
        return -span.low;
    if (span.high > last)
        return last - span.high;
    return 0;
}

// [low, high] moved inside [0, last], clipped when it is longer.
Span KeptInside(Span span, std::int64_t last)
{
    if (span.high - span.low > last)
        return {0, last};
    const std::int64_t shift = ShiftInside(span, last);
    return {span.low + shift, span.high + shift};
}

using RectKey = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>;

RectKey KeyOf(const Region& region)
{
    return {region.Left(), region.Top(), region.Right(), region.Bottom()};
}

std::vector<Region> ShiftedOnPicture(const std::vector<Region>& pasted, std::int64_t offset,
                                     int width, int height)
{
    const bool keep = width > 0 && height > 0;
    const std::int64_t lastX = width - 1;
    const std::int64_t lastY = height - 1;
    Span x{std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()};
    Span y = x;
    for (const Region& region : pasted) {
        x = {std::min<std::int64_t>(x.low, region.Left() + offset),
             std::max<std::int64_t>(x.high, region.Right() + offset)};
        y = {std::min<std::int64_t>(y.low, region.Top() + offset),
             std::max<std::int64_t>(y.high, region.Bottom() + offset)};
    }
    const std::int64_t dx = keep ? offset + ShiftInside(x, lastX) : offset;
    const std::int64_t dy = keep ? offset + ShiftInside(y, lastY) : offset;

    std::vector<Region> placed;
    placed.reserve(pasted.size());
    for (const Region& region : pasted) {
        Span rx{region.Left() + dx, region.Right() + dx};
        Span ry{region.Top() + dy, region.Bottom() + dy};
        if (keep) {
            rx = KeptInside(rx, lastX);
            ry = KeptInside(ry, lastY);
        }
        placed.emplace_back(Narrowed(rx.low), Narrowed(ry.low), Narrowed(rx.high),
                            Narrowed(ry.high), region.BoundFunction());
    }
    return placed;
}

}  // namespace

std::vector<Region> PlacedForPaste(const std::vector<Region>& pasted,
                                   const std::vector<Region>& onPage, int width, int height,
                                   int step)
{
    if (pasted.empty())
        return {};
    std::set<RectKey> taken;
    for (const Region& region : onPage)
        taken.insert(KeyOf(region));
    const auto hidesOne = [&taken](const std::vector<Region>& placed) {
        return std::any_of(placed.begin(), placed.end(),
                           [&taken](const Region& region) { return taken.count(KeyOf(region)); });
    };

    step = std::max(step, 1);
    // Enough tries to cross any picture a screen shows; past them the paste lands where it is.
    constexpr int Tries = 400;
    std::vector<Region> placed = ShiftedOnPicture(pasted, 0, width, height);
    for (const int direction : {1, -1}) {
        std::vector<Region> previous = placed;
        for (int k = 1; k <= Tries && hidesOne(placed); ++k) {
            std::vector<Region> next = ShiftedOnPicture(
                pasted, static_cast<std::int64_t>(direction) * k * step, width, height);
            if (next == previous)  // the picture's edge holds the group: try the other way
                break;
            previous = next;
            placed = std::move(next);
        }
        if (!hidesOne(placed))
            return placed;
        placed = ShiftedOnPicture(pasted, 0, width, height);
    }
    return placed;
}

}  // namespace vistrel
