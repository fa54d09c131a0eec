#pragma once

#include "mapper/project/function.h"

#include <cstdint>

namespace vistrel {

/// A rectangle on a page picture, in full-size picture pixels (edges included), bound to a
/// function. Every write normalises it so that left <= right and top <= bottom; coordinates are
/// not clipped to the picture.
class Region {
public:
    Region() = default;
    /// Takes any two opposite corners.
    Region(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
           Function function = {});

    std::int32_t Left() const { return left_; }
    std::int32_t Top() const { return top_; }
    std::int32_t Right() const { return right_; }
    std::int32_t Bottom() const { return bottom_; }
    void SetRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

    const Function& BoundFunction() const { return function_; }
    void SetBoundFunction(const Function& function) { function_ = function; }

    friend bool operator==(const Region&, const Region&) = default;

private:
    std::int32_t left_ = 0;
    std::int32_t top_ = 0;
    std::int32_t right_ = 0;
    std::int32_t bottom_ = 0;
    Function function_;
};

}  // namespace vistrel
