/*
 * Checks the conversion between bytes and hex text in both directions, then that all 256 byte
 * values survive the round trip.
 */
#include "sniffer/hexedit/hex_text.h"

#include <gtest/gtest.h>

namespace vantel {

TEST(HexText, CopyAsHexWritesUpperCasePairsSeparatedByOneBlank)
{
    EXPECT_EQ(HexTextOfBytes(""), "");
    // The length is given because a plain "\x00" literal would become an empty string.
    EXPECT_EQ(HexTextOfBytes(std::string("\x00", 1)), "00");
    // The literal is split since "\x7fA" would be read as one hex escape.
    EXPECT_EQ(HexTextOfBytes("\x0a\xff\x7f"
                             "A"),
              "0A FF 7F 41");
}

TEST(HexText, PasteAsHexKeepsOnlyHexDigitsAndPadsAnOddCountInFront)
{
    struct Case {
        const char* clipboard;
        std::string bytes;
    };
    const Case cases[] = {
        {"4 1-4", std::string("\x04\x14", 2)},
        {"0A FF 7f", "\x0a\xff\x7f"},
        {"deadBEEF", "\xde\xad\xbe\xef"},
        {"f", "\x0f"},
        {"xyz, ghij!", ""},
        {"", ""},
        {"0x41", std::string("\x00\x41", 2)},  // the x is dropped, leaving 041
    };
    for (const Case& c : cases)
        EXPECT_EQ(BytesOfHexText(c.clipboard), c.bytes) << c.clipboard;
}

TEST(HexText, HexOfBytesReadsBackAsTheSameBytes)
{
    std::string every;
    for (int value = 0; value < 256; ++value)
        every += static_cast<char>(value);
    EXPECT_EQ(BytesOfHexText(HexTextOfBytes(every)), every);
}

}  // namespace vantel
