#pragma once
// Plain POSIX peers for the listener tests: TCP and UDP clients on 127.0.0.1 (or ::1) with
// time-outs, so a test can act as the remote side while its own thread runs the engine's events.

#include <netinet/in.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace vantel {

class Socket {
public:
    explicit Socket(int descriptor = -1) : descriptor_(descriptor) {}
    Socket(Socket&& other) noexcept : descriptor_(other.descriptor_) { other.descriptor_ = -1; }
    Socket& operator=(Socket&& other) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket();
    int get() const { return descriptor_; }
    void Close();

private:
    int descriptor_;
};

sockaddr_in Loopback(std::uint16_t port);
std::uint16_t LocalPortOf(const Socket& socket);

Socket ConnectTcp(std::uint16_t port);
void SendAll(const Socket& socket, const std::string& bytes);
/// Reads exactly `count` bytes or fails the time-out; returns what arrived.
std::string ReceiveExactly(const Socket& socket, std::size_t count,
                           std::chrono::milliseconds timeout = std::chrono::seconds(5));
/// True when the peer closed the connection within the time-out.
bool WaitForClose(const Socket& socket,
                  std::chrono::milliseconds timeout = std::chrono::seconds(5));

Socket UdpSocket();
void SendDatagram(const Socket& socket, std::uint16_t port, const std::string& bytes);
/// One datagram, or nullopt-like empty result with `received` false after the time-out.
std::string ReceiveDatagram(const Socket& socket, bool& received,
                            std::chrono::milliseconds timeout = std::chrono::seconds(5));

/// The same peers over IPv6, from and to ::1.
Socket ConnectTcpIpv6(std::uint16_t port);
Socket UdpSocketIpv6();
void SendDatagramIpv6(const Socket& socket, std::uint16_t port, const std::string& bytes);

/// A TCP port that nothing listens on right now (bound and released).
std::uint16_t FreeTcpPort();
/// A UDP port of 127.0.0.1 that nothing is bound to right now.
std::uint16_t FreeUdpPort();

}  // namespace vantel
