/*
 * Checks the step from a raw command line to the bytes of its record. RawRecordToBytes takes the
 * name after "C" and turns 1024 characters, two for each byte, into 512 bytes, or throws
 * RawRecordError with a message to show.
 */
#include "composer/model/raw_record.h"
#include "composer/model/list_model.h"

#include <gtest/gtest.h>

namespace tramelo {

TEST(RawRecordToBytes, ANewRawCommandIs512BytesOfFF)
{
    const RawRecord record = RawRecordToBytes("C5 " + NewRawCode());
    EXPECT_EQ(record.name, "5");
    EXPECT_EQ(record.bytes, std::vector<unsigned char>(512, 0xFF));
}

TEST(RawRecordToBytes, PairsReadLikePercentX)
{
    // Twelve characters and 1012 zeros make the required 1024. The extra spaces around the code do
    // not count.
    std::string code = "00a1B27fz93z" + std::string(1012, '0');
    const RawRecord record = RawRecordToBytes("C7   " + code + " ");
    ASSERT_EQ(record.bytes.size(), 512u);
    EXPECT_EQ(record.bytes[0], 0x00);
    EXPECT_EQ(record.bytes[1], 0xA1);
    EXPECT_EQ(record.bytes[2], 0xB2);
    EXPECT_EQ(record.bytes[3], 0x7F);
    EXPECT_EQ(record.bytes[4], 0x00);  // "z9": no leading digit
    EXPECT_EQ(record.bytes[5], 0x03);  // "3z": one leading digit
}

TEST(RawRecordToBytes, RefusedLinesCarryTheirMessage)
{
    // Turns the outcome into text, so a line accepted by mistake shows up as "<accepted>" in the
    // failed comparison.
    const auto messageOf = [](const std::string& line) {
        try {
            RawRecordToBytes(line);
        } catch (const RawRecordError& error) {
            return std::string(error.what());
        }
        return std::string("<accepted>");
    };
    EXPECT_EQ(messageOf("C7"), "error de sintaxis en crudo C7");
    EXPECT_EQ(messageOf("C7 " + NewRawCode() + " x"),
              "error de sintaxis en crudo C7 " + NewRawCode() + " x");
    EXPECT_EQ(messageOf(""), "error de sintaxis en crudo ");
    EXPECT_EQ(messageOf("C7 " + std::string(1022, 'F')), "error en longitud de crudo serializado");
    EXPECT_EQ(messageOf("C7 " + std::string(1026, 'F')), "error en longitud de crudo serializado");
    // The code "1" is too short as well, yet the answer is the syntax message: the fields are
    // judged before the length.
    EXPECT_EQ(messageOf("C\xD1 1 2"), "error de sintaxis en crudo CÑ 1 2");  // message in UTF-8
}

}  // namespace tramelo
