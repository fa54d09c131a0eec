#pragma once
// The TCP listener: accepts any number of connections on one local address and port, gives
// each a 16-bit connection id, reports connection requests, connections, data and
// disconnections, and sends bytes to a connection.

#include "sniffer/engine/event_dispatcher.h"
#include "sniffer/engine/listener_events.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vantel {

class TcpServer {
public:
    struct Options {
        std::string localHost;  ///< IPv4 or IPv6 address; empty for every interface, both families
        int inBufferSize = 0;   ///< the sockets' receive buffer in bytes (0 leaves the system's)
        int maxLineLength = 0;  ///< the most bytes one data-in event carries
        int localPort = 0;      ///< 0 takes any free port
    };

    TcpServer(EventDispatcher& dispatcher, TcpServerHandlers handlers);
    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;
    ~TcpServer();

    /// Starts listening. Throws ListenerError (address in use flagged) and leaves the server
    /// closed on failure. Open, Close and Send are called on the dispatcher's thread.
    void Open(const Options& options);

    /// Stops listening and closes every connection; events not yet handled are dropped.
    void Close();

    bool Listening() const { return impl_ != nullptr; }

    /// The port actually bound (useful when Options::localPort is 0); 0 when closed.
    std::uint16_t LocalPort() const;

    /// Queues `bytes` for the connection; they go out in order, one write at a time. Throws
    /// ListenerError when the server is closed or no connection has this id; a write that fails
    /// later closes the connection, which is reported as a disconnection with the error.
    void Send(std::uint16_t connectionId, std::string bytes);

private:
    class Impl;
    EventDispatcher& dispatcher_;
    TcpServerHandlers handlers_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vantel
