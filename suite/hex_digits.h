#pragma once
// Hexadecimal digits as the programs read them from files, from the controller and from the
// clipboard: 0-9 and the letters A-F in either case. Nothing else is a digit, whatever the
// locale says (isxdigit would depend on it).

namespace suite {

/// The value (0 to 15) of a hexadecimal digit character, or -1 for any other character.
int HexDigitValue(char character);

}  // namespace suite
