// The frame header and the recognition of the request datagram.

#include "mapper/transfer/frame_codec.h"

#include <gtest/gtest.h>

namespace vistrel::test {

namespace {

TEST(FrameCodec, LengthIsBigEndianBothWays)
{
    // Four different byte values show any swap: 0x01020304 must start with 0x01, its highest byte.
    const FrameHeader header = EncodeFrameLength(0x01020304u);
    EXPECT_EQ(header, (FrameHeader{0x01, 0x02, 0x03, 0x04}));
    EXPECT_EQ(DecodeFrameLength(header), 0x01020304u);
    // Both ends of the 32-bit range must survive the round trip.
    EXPECT_EQ(DecodeFrameLength(EncodeFrameLength(0xFFFFFFFFu)), 0xFFFFFFFFu);
    EXPECT_EQ(DecodeFrameLength(EncodeFrameLength(0)), 0u);
}

TEST(FrameCodec, RequestDatagramIsTheTextUpToTheFirstZeroByte)
{
    using namespace std::string_view_literals;
    const struct {
        // The table needs its sv literals: a view built from a plain char pointer would stop at
        // the first zero byte, and "<GETPROYECTO>\0and more" would turn into the same case as
        // "<GETPROYECTO>".
        std::string_view datagram;
        bool accepted;
    } cases[] = {
        {"<GETPROYECTO>"sv, true},
        {"<GETPROYECTO>\0and more"sv, true},
        {"<GETPROYECTO>\0"sv, true},
        {"<GETPROYECTO>x"sv, false},
        {"<getproyecto>"sv, false},
        {"<GETPROYECTO"sv, false},
        {" <GETPROYECTO>"sv, false},
        {"\0<GETPROYECTO>"sv, false},
        {""sv, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsRequestDatagram(c.datagram), c.accepted) << c.datagram;
    }
}

}  // namespace

}  // namespace vistrel::test
