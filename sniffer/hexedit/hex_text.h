#pragma once
// The clipboard texts of the hex editors.

#include <string>
#include <string_view>

namespace vantel {

/// "Copy as Hex": each byte as two upper-case hexadecimal digits, pairs separated by one blank,
/// none after the last ("" for no bytes).
std::string HexTextOfBytes(std::string_view bytes);

/// "Paste as Hex": keeps only the characters 0-9, A-F and a-f of the text, puts one "0" in front
/// when their number is odd, and turns each pair into one byte (first digit the high half).
/// "4 1-4" gives the bytes 04 14.
std::string BytesOfHexText(std::string_view text);

}  // namespace vantel
