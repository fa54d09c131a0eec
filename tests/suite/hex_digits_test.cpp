#include "suite/hex_digits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HexDigits, ReadsDigitsAndLettersOfEitherCaseOnly)
{
    const std::string digits = "0123456789ABCDEFabcdef";
    const int values[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                          11, 12, 13, 14, 15, 10, 11, 12, 13, 14, 15};
    for (std::size_t i = 0; i < digits.size(); ++i)
        EXPECT_EQ(suite::HexDigitValue(digits[i]), values[i]) << digits[i];

    // The neighbours of the digit ranges, blanks, signs, other letters, and bytes above 0x7F
    // (Windows-1252 "ª", a UTF-8 lead byte) are no digits.
    const std::string others =
        std::string("/:@G`gxX -+.\t", 13) + std::string(1, '\0') + "\xAA\xC3\xFF";
    for (const char character : others)
        EXPECT_EQ(suite::HexDigitValue(character), -1)
            << "character " << static_cast<int>(static_cast<unsigned char>(character));
}

}  // namespace
