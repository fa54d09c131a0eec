/*
 * Opens real sockets on the loopback addresses, each held by an owner that closes it when it goes
 * out of scope, also when an exception is thrown. Failures to connect, bind or send are thrown as
 * runtime_error, while the receiving functions report a time-out through a short, empty or false
 * result. They turn the time-out into one deadline and pass it to WaitReadable before each read,
 * so many small reads cannot stretch the wait. Sockets that need a free port bind to port 0, and
 * LocalPortOf reads back the number the system chose.
 */
#include "tests/sniffer/engine/loopback.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace vantel {

// The old descriptor is closed before the new one is taken over, and the source is left with -1,
// so exactly one object closes each descriptor. Without the self check, assigning a socket to
// itself would close it and leave it empty.
Socket& Socket::operator=(Socket&& other) noexcept
{
    if (this != &other) {
        Close();
        descriptor_ = other.descriptor_;
        other.descriptor_ = -1;
    }
    return *this;
}

Socket::~Socket()
{
    Close();
}

void Socket::Close()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    // Marking the socket empty makes a second Close, or the destructor after it, do nothing.
    // Otherwise it could close a descriptor number that the system has since given to something
    // else.
    descriptor_ = -1;
}

// Address and port are stored in network byte order. Port 0 in a bind asks the system to pick a
// free one.
sockaddr_in Loopback(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

std::uint16_t LocalPortOf(const Socket& socket)
{
    // The port stands at the same place in IPv4 and IPv6 addresses.
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(socket.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("getsockname failed");
    return ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
}

Socket ConnectTcp(std::uint16_t port)
{
    Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_in address = Loopback(port);
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error(std::string("connect failed: ") + std::strerror(errno));
    return socket;
}

// A stream socket may accept only part of the bytes, so the loop goes on from the first unsent
// one. An empty string sends nothing.
void SendAll(const Socket& socket, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t count =
            ::send(socket.get(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error(std::string("send failed: ") + std::strerror(errno));
        }
        sent += static_cast<std::size_t>(count);
    }
}

namespace {

bool WaitReadable(int descriptor, std::chrono::steady_clock::time_point deadline)
{
    // At or past the deadline this still looks once without waiting.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd entry{descriptor, POLLIN, 0};
    // A negative time would make poll wait without limit, hence the floor of 0. A closed or failed
    // connection also counts as readable here, and the recv that follows tells which it is.
    return ::poll(&entry, 1, static_cast<int>(std::max<long long>(0, left.count()))) > 0;
}

}  // namespace

std::string ReceiveExactly(const Socket& socket, std::size_t count,
                           std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string bytes;
    char block[4096];
    while (bytes.size() < count && WaitReadable(socket.get(), deadline)) {
        // Never asks for more than is still missing, so later bytes stay in the socket for the
        // next call. For 5000 bytes the first read takes at most 4096 and, if it gets them all,
        // the next at most 904.
        const ssize_t got =
            ::recv(socket.get(), block, std::min(sizeof block, count - bytes.size()), 0);
        if (got <= 0)
            break;
        bytes.append(block, static_cast<std::size_t>(got));
    }
    return bytes;
}

// Data that arrives before the close is read and thrown away, so a test must receive what it wants
// to check first. A reset, where recv gives a negative result, counts as closed just like an
// orderly end.
bool WaitForClose(const Socket& socket, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    char block[256];
    while (WaitReadable(socket.get(), deadline)) {
        const ssize_t got = ::recv(socket.get(), block, sizeof block, 0);
        if (got <= 0)
            return true;
    }
    return false;
}

// Binding at once gives the socket its port before anything is sent, so a test can ask LocalPortOf
// for it or send to it straight away.
Socket UdpSocket()
{
    Socket socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    const sockaddr_in address = Loopback(0);
    if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("bind failed");
    return socket;
}

void SendDatagram(const Socket& socket, std::uint16_t port, const std::string& bytes)
{
    const sockaddr_in address = Loopback(port);
    if (::sendto(socket.get(), bytes.data(), bytes.size(), 0,
                 reinterpret_cast<const sockaddr*>(&address),
                 sizeof address) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error(std::string("sendto failed: ") + std::strerror(errno));
}

// The flag is needed because a datagram may be empty: an empty string with `received` true is a
// datagram of no bytes, with false it is a time-out or a failed read.
std::string ReceiveDatagram(const Socket& socket, bool& received, std::chrono::milliseconds timeout)
{
    received = false;
    if (!WaitReadable(socket.get(), std::chrono::steady_clock::now() + timeout))
        return {};
    // Larger than any UDP payload over IPv4 (65507 bytes), so nothing is cut off.
    char block[65536];
    const ssize_t got = ::recv(socket.get(), block, sizeof block, 0);
    if (got < 0)
        return {};
    received = true;
    return std::string(block, static_cast<std::size_t>(got));
}

namespace {

sockaddr_in6 LoopbackIpv6(std::uint16_t port)
{
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_port = htons(port);
    address.sin6_addr = in6addr_loopback;
    return address;
}

}  // namespace

Socket ConnectTcpIpv6(std::uint16_t port)
{
    Socket socket(::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_in6 address = LoopbackIpv6(port);
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error(std::string("connect failed: ") + std::strerror(errno));
    return socket;
}

Socket UdpSocketIpv6()
{
    Socket socket(::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    const sockaddr_in6 address = LoopbackIpv6(0);
    if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("bind failed");
    return socket;
}

void SendDatagramIpv6(const Socket& socket, std::uint16_t port, const std::string& bytes)
{
    const sockaddr_in6 address = LoopbackIpv6(port);
    if (::sendto(socket.get(), bytes.data(), bytes.size(), 0,
                 reinterpret_cast<const sockaddr*>(&address),
                 sizeof address) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error(std::string("sendto failed: ") + std::strerror(errno));
}

// The socket closes on return, so the port is free but not reserved, and callers should use it
// soon.
std::uint16_t FreeTcpPort()
{
    Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_in address = Loopback(0);
    if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("bind failed");
    return LocalPortOf(socket);
}

// TCP and UDP ports are separate, so a number found free for one says nothing about the other.
std::uint16_t FreeUdpPort()
{
    Socket socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    const sockaddr_in address = Loopback(0);
    if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("bind failed");
    return LocalPortOf(socket);
}

}  // namespace vantel
