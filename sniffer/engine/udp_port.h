#pragma once
// The UDP listener: receives every datagram on one local address and port and sends datagrams
// through the same port.

#include "sniffer/engine/event_dispatcher.h"
#include "sniffer/engine/listener_events.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vantel {

class UdpPort {
public:
    struct Options {
        std::string localHost;  ///< IPv4 or IPv6 address; empty for every interface, both families
        int inBufferSize = 0;   ///< the socket's receive buffer in bytes (0 leaves the system's)
        int maxPacketSize = 0;  ///< longer datagrams are cut to this many bytes
        int localPort = 0;      ///< 0 takes any free port
    };

    UdpPort(EventDispatcher& dispatcher, UdpPortHandlers handlers);
    UdpPort(const UdpPort&) = delete;
    UdpPort& operator=(const UdpPort&) = delete;
    ~UdpPort();

    /// Activates the port and accepts data. Throws ListenerError (address in use flagged).
    /// Open, Close and Send are called on the dispatcher's thread.
    void Open(const Options& options);
    void Close();
    bool Active() const { return impl_ != nullptr; }
    std::uint16_t LocalPort() const;

    /// Sends one datagram (possibly empty) to the address and port. Throws ListenerError when
    /// the port is closed or the address is no IPv4 or IPv6 address; a failure of the send itself
    /// is reported as an error event.
    void Send(std::string bytes, const std::string& address, std::uint16_t port);

private:
    class Impl;
    EventDispatcher& dispatcher_;
    UdpPortHandlers handlers_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vantel
