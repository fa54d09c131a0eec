#pragma once
// The ICMP listener: a raw ICMP socket on one local address that reports every ICMP message
// arriving there, and sends ICMP messages. The socket comes from OpenRawIcmpSocket: opened here
// with root or CAP_NET_RAW, else by the helper vantel-icmp-socket.

#include "sniffer/engine/event_dispatcher.h"
#include "sniffer/engine/listener_events.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vantel {

class IcmpPort {
public:
    struct Options {
        std::string localHost;   ///< IPv4 address; empty for every IPv4 interface
        int inBufferSize = 0;    ///< the socket's receive buffer in bytes (0 leaves the system's)
        int maxMessageSize = 0;  ///< longer message data is cut to this many bytes
    };

    IcmpPort(EventDispatcher& dispatcher, IcmpPortHandlers handlers);
    IcmpPort(const IcmpPort&) = delete;
    IcmpPort& operator=(const IcmpPort&) = delete;
    ~IcmpPort();

    /// Throws ListenerError. Open, Close and Send are called on the dispatcher's thread.
    void Open(const Options& options);
    void Close();
    bool Active() const { return impl_ != nullptr; }

    /// Sends an ICMP message of the given type and code whose data (everything after type, code
    /// and checksum) is `bytes`. The default, an echo reply, makes the echo of an echo request's
    /// data a well-formed reply. The port's own messages coming back over loopback are not
    /// reported, so answering never feeds on itself.
    void Send(std::string bytes, const std::string& address, std::uint8_t type = 0,
              std::uint8_t code = 0);

private:
    class Impl;
    EventDispatcher& dispatcher_;
    IcmpPortHandlers handlers_;
    std::unique_ptr<Impl> impl_;
};

/// The Internet checksum (RFC 1071) of a message, computed with its checksum field zero.
std::uint16_t IcmpChecksum(const std::string& message);

}  // namespace vantel
