/*
 * Writes a duration in its one or two largest fitting units.
 */
#include "suite/duration_text.h"

#include <algorithm>
#include <cmath>

namespace suite {

std::string DurationText(double seconds)
{
    // Rounding precedes the choice of unit, so 59.6 gives "1 min 0 s"; infinity and NaN become
    // zero.
    const long whole = std::max(0L, std::lround(std::isfinite(seconds) ? seconds : 0.0));
    if (whole < 60)
        return std::to_string(whole) + " s";
    if (whole < 3600)
        return std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s";
    return std::to_string(whole / 3600) + " h " + std::to_string((whole % 3600) / 60) + " min";
}

}  // namespace suite
