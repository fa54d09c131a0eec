#pragma once
// What the three listeners report, and the error they throw when an operation fails.

#include "suite/error.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vantel {

/// A listener operation failed (opening, sending). Carries the user's text and a numeric code
/// (the system's error number; 0 when the failure has none).
class ListenerError : public suite::Error {
public:
    ListenerError(int code, const std::string& message, bool addressInUse = false)
        : suite::Error(message), code_(code), addressInUse_(addressInUse)
    {}
    int Code() const { return code_; }
    /// The local address and port are taken by another socket.
    bool AddressInUse() const { return addressInUse_; }

private:
    int code_;
    bool addressInUse_;
};

/// A connection arrived; it is always accepted.
struct TcpConnectionRequestEvent {
    std::string address;
    std::uint16_t port = 0;
};

/// Connected and disconnected: the connection, its peer and the status of the change.
struct TcpConnectionEvent {
    std::uint16_t connectionId = 0;
    std::string address;
    std::uint16_t port = 0;
    int statusCode = 0;
    std::string description;
};

struct TcpDataInEvent {
    std::uint16_t connectionId = 0;
    std::string address;
    std::uint16_t port = 0;
    std::string text;  ///< the bytes received, never empty
};

struct UdpDataInEvent {
    std::string datagram;  ///< may be empty
    std::string sourceAddress;
    std::uint16_t sourcePort = 0;
};

struct IcmpDataInEvent {
    std::uint8_t messageType = 0;
    std::uint8_t messageCode = 0;
    std::string messageData;  ///< the message after its type, code and checksum
    std::uint16_t checksum = 0;
    std::string sourceAddress;
};

struct ListenerErrorEvent {
    int errorCode = 0;
    std::string description;
};

/// Datagrams that arrived while the handlers were too far behind to take each one as an event:
/// the log leaves them out, but every one of them is still a hit and still goes to its capture
/// file. In the order they arrived; consecutive datagrams from one source share a run.
struct UnloggedDatagrams {
    struct Run {
        std::string sourceAddress;
        std::uint16_t sourcePort = 0;  ///< 0 for ICMP, which has no ports
        std::uint64_t count = 0;
        std::string payloads;  ///< the run's payloads, one after the other
    };
    std::vector<Run> runs;
    std::uint64_t count = 0;  ///< datagrams in all runs
};

/// The handlers of the TCP server; each runs on the dispatcher's thread.
struct TcpServerHandlers {
    std::function<void(const TcpConnectionRequestEvent&)> onConnectionRequest;
    std::function<void(const TcpConnectionEvent&)> onConnected;
    std::function<void(const TcpDataInEvent&)> onDataIn;
    std::function<void(const TcpConnectionEvent&)> onDisconnected;
    std::function<void(const ListenerErrorEvent&)> onError;
};

struct UdpPortHandlers {
    std::function<void(const UdpDataInEvent&)> onDataIn;
    std::function<void(const ListenerErrorEvent&)> onError;
    /// Datagrams that arrived while the handlers were too far behind to take them one by one.
    std::function<void(const UnloggedDatagrams&)> onDatagramsNotLogged;
};

struct IcmpPortHandlers {
    std::function<void(const IcmpDataInEvent&)> onDataIn;
    std::function<void(const ListenerErrorEvent&)> onError;
    std::function<void(const UnloggedDatagrams&)> onDatagramsNotLogged;
};

}  // namespace vantel
