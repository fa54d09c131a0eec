#pragma once
// Byte-level pieces of the exchange shared by Vistrel and the simulated handheld.

#include <array>
#include <cstdint>
#include <string_view>

namespace vistrel {

/// The 4-byte frame header: the payload length, most significant byte first.
using FrameHeader = std::array<unsigned char, 4>;

FrameHeader EncodeFrameLength(std::uint32_t length);
std::uint32_t DecodeFrameLength(const FrameHeader& header);

/// True when the datagram, up to its first zero byte, is exactly the request text.
bool IsRequestDatagram(std::string_view datagram);

}  // namespace vistrel
