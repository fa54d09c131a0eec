/*
 * Finds a loopback port by letting the kernel choose one, sends UDP datagrams at a steady rate by
 * the clock, and reads a number out of a status text; the functions share no state.
 */
#include "bench/sniffer/main_window/bench_traffic.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace vantel::bench {

std::uint16_t FreePort(int type)
{
    const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

long SendPaced(std::uint16_t port, int rate, int seconds, const std::atomic<bool>& stop,
               const std::function<std::string(long)>& payloadOf)
{
    using Clock = std::chrono::steady_clock;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    long sent = 0;
    const auto start = Clock::now();
    const long total = static_cast<long>(rate) * seconds;
    while (sent < total && !stop) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        // Derived from the time passed, not from the number of slices, so a late wake-up is made
        // good in the next one. At 10,000 a second, 2.5 ms make 26 due; with 16 sent, 10 go now.
        const long due = std::min(total, static_cast<long>(elapsed * rate) + 1);
        for (; sent < due; ++sent) {
            const std::string payload = payloadOf(sent);
            ::sendto(fd, payload.data(), payload.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                     sizeof to);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::close(fd);
    return sent;
}

long NumberBefore(const wxString& text, const wxString& word)
{
    const int at = text.Find(word);
    long value = 0;
    // For "1234 Hits from 5 IPs" and "Hits", Left gives "1234 " and Trim drops the space before
    // the conversion.
    if (at != wxNOT_FOUND)
        text.Left(static_cast<size_t>(at)).Trim().ToLong(&value);
    return value;
}

}  // namespace vantel::bench
