/*
 * Checks the conversion between the Windows-1252 bytes that programs hold and the UTF-8 shown to
 * people, and the quoting of lines in messages, which converts too. Going to UTF-8 loses nothing;
 * going back, a character without a byte becomes a question mark.
 */
#include "composer/model/text_encoding.h"

#include <gtest/gtest.h>

namespace tramelo {

TEST(TextEncoding, EnyeIsOneWindowsByteAndTwoUtf8Bytes)
{
    EXPECT_EQ(Utf8ToWindows1252("Señal"),
              "Se\xF1"
              "al");
    EXPECT_EQ(Utf8ToWindows1252("Ñ"), "\xD1");
    EXPECT_EQ(Windows1252ToUtf8("Se\xF1"
                                "al"),
              "Señal");
    EXPECT_EQ(Windows1252ToUtf8("\xD1"), "Ñ");
    EXPECT_EQ(Windows1252ToUtf8("PAR\xC1METROS N\xFAmero"), "PARÁMETROS Número");
}

TEST(TextEncoding, TheHighControlRangeMapsToWindowsCharacters)
{
    EXPECT_EQ(Windows1252ToUtf8("\x80"), "€");
    EXPECT_EQ(Utf8ToWindows1252("€…œ"), "\x80\x85\x9C");
}

TEST(TextEncoding, EveryByteSurvivesARoundTrip)
{
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all.push_back(static_cast<char>(byte));
    // Windows-1252 leaves a few bytes undefined, such as 0x81; they must still map to something
    // that leads back to the same byte.
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
}

TEST(TextEncoding, UnrepresentableAndMalformedBecomeQuestionMarks)
{
    EXPECT_EQ(Utf8ToWindows1252("a→b"), "a?b");             // U+2192 has no Windows-1252 byte
    EXPECT_EQ(Utf8ToWindows1252("a\xC3"), "a?");            // cut short
    // Each byte of the overlong pair is refused by itself, while the valid four-byte character
    // below gives a single mark.
    EXPECT_EQ(Utf8ToWindows1252("\xC0\xB1"), "??");         // overlong
    EXPECT_EQ(Utf8ToWindows1252("\xF0\x9F\x98\x80"), "?");  // outside the code page
}

TEST(TextEncoding, LinesQuotedInMessagesAreCutOnlyWhenHuge)
{
    const std::string raw = "C7 " + std::string(1024, 'F') + " x";
    EXPECT_EQ(QuoteLineForMessage(raw), raw);
    EXPECT_EQ(QuoteLineForMessage("Se\xF1"
                                  "al"),
              "Señal");
    // The limit counts bytes before the conversion, so the result holds that many Ñ, each two
    // bytes long in UTF-8, and no character is cut in half.
    const std::string huge(QuotedLineLimit + 1, '\xD1');
    std::string expected;
    for (std::size_t i = 0; i < QuotedLineLimit; ++i)
        expected += "Ñ";
    EXPECT_EQ(QuoteLineForMessage(huge), expected + "...");
}

}  // namespace tramelo
