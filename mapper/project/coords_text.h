#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vistrel {

using Coords = std::array<std::int32_t, 4>;

/// "left, top, right, bottom": signed decimals joined by a comma and one space.
std::string FormatCoords(const Coords& coords);

/// Reads integer, separator, integer, separator, integer, separator, integer. Integers may be
/// surrounded by blanks; a separator is one run of non-blank characters, so a blank is needed
/// after each comma ("1,2,3,4" does not read). Text after the fourth integer is ignored.
/// Nothing when the text does not read or a number does not fit 32 bits.
std::optional<Coords> ParseCoords(std::string_view text);

}  // namespace vistrel
