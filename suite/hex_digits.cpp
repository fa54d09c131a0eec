/*
 * Turns one hexadecimal digit of either case into its value, so 'b' gives 11; other characters
 * give -1.
 */
#include "suite/hex_digits.h"

namespace suite {

int HexDigitValue(char character)
{
    if (character >= '0' && character <= '9')
        return character - '0';
    if (character >= 'A' && character <= 'F')
        return character - 'A' + 10;
    if (character >= 'a' && character <= 'f')
        return character - 'a' + 10;
    return -1;
}

}  // namespace suite
