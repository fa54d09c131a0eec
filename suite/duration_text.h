#pragma once
// How long something takes or has left, as the suite's programs write it in progress windows,
// progress lines and outcomes: "40 s", "1 min 40 s", "2 h 5 min".

#include <string>

namespace suite {

/// `seconds` rounded to the whole second; negative values count as zero.
std::string DurationText(double seconds);

}  // namespace suite
