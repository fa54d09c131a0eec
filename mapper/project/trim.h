#pragma once

#include <string>
#include <string_view>

namespace vistrel {

/// Removes leading and trailing space, form feed, line feed, carriage return, horizontal and
/// vertical tab; inner characters stay.
std::string Trim(std::string_view text);

}  // namespace vistrel
