#pragma once
// The fixed numbers and texts of the exchange with the handheld device.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vistrel {

/// UDP port on which the request is awaited, and TCP port of the device that is connected to.
inline constexpr std::uint16_t TransferPort = 9835;

/// The datagram a device sends to ask for the project.
inline constexpr std::string_view RequestText = "<GETPROYECTO>";
/// The device's last frame.
inline constexpr std::string_view EndText = "<FIN>";

/// Largest part of a request datagram that is read.
inline constexpr std::size_t DatagramReadSize = 1023;
/// Receive buffer set on the UDP socket.
inline constexpr int UdpReceiveBufferSize = 1024;
/// Longest single wait for the request before the stop flag is looked at again.
inline constexpr std::chrono::seconds WaitSlice{1};
/// File contents are read and handed to the socket in pieces of at most this size. Small pieces
/// (the old 8192 bytes) cost a system call and a wake-up of the receiver per few kilobytes and
/// held a transfer to a third of what the connection carries; the frames on the wire are the
/// same whatever the size.
inline constexpr std::size_t FileBlockSize = 256 * 1024;

/// Longest frame a device may announce. Its frames hold only a picture's file name or the end
/// text, so anything longer is refused before memory is reserved for it.
inline constexpr std::uint32_t MaxDeviceFrameLength = 1024;

}  // namespace vistrel
