/*
 * Converts frame lengths to and from four bytes and recognises the request datagram.
 */
#include "mapper/transfer/frame_codec.h"

#include "mapper/transfer/transfer_constants.h"

namespace vistrel {

FrameHeader EncodeFrameLength(std::uint32_t length)
{
    // Each cast keeps the low 8 bits: 1000 becomes 0, 0, 3, 232.
    return {static_cast<unsigned char>(length >> 24), static_cast<unsigned char>(length >> 16),
            static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length)};
}

std::uint32_t DecodeFrameLength(const FrameHeader& header)
{
    // Widening before the shift keeps a high first byte from overflowing a signed int.
    return (std::uint32_t{header[0]} << 24) | (std::uint32_t{header[1]} << 16) |
           (std::uint32_t{header[2]} << 8) | std::uint32_t{header[3]};
}

bool IsRequestDatagram(std::string_view datagram)
{
    // Without a zero byte, find returns npos and the whole datagram is compared.
    return datagram.substr(0, datagram.find('\0')) == RequestText;
}

}  // namespace vistrel
