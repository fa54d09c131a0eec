#pragma once
// The socket work of one exchange with a device. Every operation blocks the calling (worker)
// thread, yet a Cancel() on the token from another thread wakes it at once: every wait goes
// through an Asio io_context that only this thread runs, and the token stops it. An operation
// woken so throws suite::OperationCancelled.

#include "suite/cancel_token.h"
#include "suite/regular_file.h"

#include <cstdint>
#include <filesystem>
#include <string>

#include <asio/io_context.hpp>
#include <asio/ip/address_v4.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>

namespace vistrel {

/// A connection to the device; closed when it goes out of scope.
struct TransferSocket {
    asio::ip::tcp::socket socket;
    asio::ip::address_v4 device;
};

class TransferSession {
public:
    explicit TransferSession(suite::CancelToken& cancel);
    TransferSession(const TransferSession&) = delete;
    TransferSession& operator=(const TransferSession&) = delete;

    /// The UDP socket bound to `port`, on which the device's request arrives; from now on a
    /// request can no longer be missed.
    asio::ip::udp::socket OpenRequestPort(std::uint16_t port);
    /// Waits on the request port for the request datagram and returns the sender's address.
    asio::ip::address_v4 WaitForRequest(asio::ip::udp::socket& requests);

    /// A TCP connection to the device at `port`.
    TransferSocket ConnectToDevice(const asio::ip::address_v4& device, std::uint16_t port);

    /// Sends one frame holding the open file's bytes; `shownName` is the name used in errors,
    /// as the user reads it. Returns the number of bytes sent as payload.
    std::uint64_t SendFileFrame(TransferSocket& connection, suite::OpenFile& file,
                                const std::string& shownName);

    /// Receives one frame from the device; a length above MaxDeviceFrameLength is refused.
    std::string ReceiveFrame(TransferSocket& connection);

private:
    void RunUntil(const bool& done);
    void AwaitReady(TransferSocket& connection, asio::socket_base::wait_type what);
    void WriteAll(TransferSocket& connection, asio::const_buffer first,
                  asio::const_buffer second = {});
    void ReadExactly(TransferSocket& connection, void* data, std::size_t size);

    suite::CancelToken& cancel_;
    // Declared before anything that may hold handlers for it, destroyed after them.
    asio::io_context io_;
    suite::CancelToken::ScopedWaker waker_;
    bool stopped_ = false;
};

}  // namespace vistrel
