/*
 * Checks that control characters and bytes outside well-formed UTF-8 come out as \x and two
 * lowercase hex digits while other text passes unchanged, first with a table of samples and then
 * with all 256 byte values in one string.
 */
#include "suite/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EscapeCase {
    const char* what;
    std::string text;
    std::string shown;
};

TEST(EscapeControlCharacters, ShowsControlsEscapedAndKeepsText)
{
    // U+009B is well-formed UTF-8 but a control, so both its bytes are escaped; its literal is
    // split because "\x9b2" would read as one hex number. A backslash is not doubled, so the
    // result cannot be turned back into the input.
    const EscapeCase cases[] = {
        {"plain ASCII", "Pagina 1.png", "Pagina 1.png"},
        {"empty", "", ""},
        {"Spanish letters", "Año \xc3\xb1o \xc3\x91", "Año \xc3\xb1o \xc3\x91"},
        {"four-byte character", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"terminal escape sequence", "a\x1b]0;owned\x07z", "a\\x1b]0;owned\\x07z"},
        {"line breaks and tab", "one\r\ntwo\tthree", "one\\x0d\\x0atwo\\x09three"},
        {"NUL in the middle", std::string("a\0b", 3), "a\\x00b"},
        {"DEL", "x\x7fy", "x\\x7fy"},
        {"C1 control sequence introducer",
         "\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},
        {"no-break space is text", "\xc2\xa0", "\xc2\xa0"},
        {"lone Latin-1 byte", "caf\xe9!", "caf\\xe9!"},
        {"truncated sequence at the end", "ab\xe2\x82", "ab\\xe2\\x82"},
        {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"backslash kept", "a\\x1b", "a\\x1b"},
    };
    for (const EscapeCase& c : cases)
        EXPECT_EQ(suite::EscapeControlCharacters(c.text), c.shown) << c.what;
}

TEST(EscapeControlCharacters, ResultHoldsNoControlByte)
{
    // In ascending order no lead byte is followed by a continuation byte, so nothing from 0x80 up
    // forms a character and the result must be printable ASCII throughout.
    std::string everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += static_cast<char>(b);
    const std::string shown = suite::EscapeControlCharacters(everyByte);
    for (const char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_FALSE(byte < 0x20 || byte == 0x7f || byte >= 0x80) << "byte " << int(byte);
    }
}

}  // namespace
