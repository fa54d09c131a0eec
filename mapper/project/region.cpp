/*
 * Builds a region by passing its corners through SetRect, which sorts each axis: (30, 5) and (10,
 * 20) give left 10, top 5, right 30, bottom 20.
 */
#include "mapper/project/region.h"

#include <algorithm>

namespace vistrel {

Region::Region(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
               Function function)
    : function_(std::move(function))
{
    SetRect(x1, y1, x2, y2);
}

void Region::SetRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    left_ = std::min(x1, x2);
    right_ = std::max(x1, x2);
    top_ = std::min(y1, y2);
    bottom_ = std::max(y1, y2);
}

}  // namespace vistrel
