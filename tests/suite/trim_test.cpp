/*
 * Checks trimming on both ends or one, and the test for a blank that goes with it, against tables
 * that also hold high bytes and NUL.
 */
#include "suite/trim.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// left and right name the end that was trimmed, not the end that is kept: for "  a  ", left is "a
// ".
struct TrimCase {
    std::string text, both, left, right;
};

TEST(Trim, RemovesTheSixAsciiBlanksAtTheEndsOnly)
{
    // Blanks between words must survive, and a text of blanks alone must become empty from
    // whichever end it is trimmed.
    const TrimCase cases[] = {
        {" \f\n\r\t\vSala  de\testar \v\t", "Sala  de\testar", "Sala  de\testar \v\t",
         " \f\n\r\t\vSala  de\testar"},
        {"  a  ", "a", "a  ", "  a"},
        {" \t \n", "", "", ""},
        {"", "", "", ""},
        // High bytes are never blanks: UTF-8 "á", and 0xA0 of Windows-1252.
        {"\xC3\xA1", "\xC3\xA1", "\xC3\xA1", "\xC3\xA1"},
        {"\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0"},
        {std::string("\0x\0", 3), std::string("\0x\0", 3), std::string("\0x\0", 3),
         std::string("\0x\0", 3)},
    };
    for (const TrimCase& c : cases) {
        EXPECT_EQ(suite::Trim(c.text), c.both) << c.text;
        EXPECT_EQ(suite::TrimLeft(c.text), c.left) << c.text;
        EXPECT_EQ(suite::TrimRight(c.text), c.right) << c.text;
    }
}

TEST(Trim, BlankCharacters)
{
    for (const char c : std::string(" \t\n\v\f\r"))
        EXPECT_TRUE(suite::IsBlank(c)) << int(c);
    // NUL is added separately, as the length 3 ends before the literal's own terminator.
    for (const char c : std::string("a\xA0\x1b", 3) + '\0')
        EXPECT_FALSE(suite::IsBlank(c)) << int(c);
}

}  // namespace
