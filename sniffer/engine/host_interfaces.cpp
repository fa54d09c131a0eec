/*
 * Lists the host's own addresses by walking the system's interface list once and sorting entries
 * into four groups, and finds out whether ICMP is possible by opening a raw socket and closing it
 * at once. A failed listing gives an empty vector, and a ListenerError is turned into its text.
 */
#include "sniffer/engine/host_interfaces.h"

#include "sniffer/engine/listener_events.h"
#include "sniffer/engine/raw_icmp_socket.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace vantel {

std::vector<std::string> LocalAddresses()
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return {};
    const std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> owner(list, &::freeifaddrs);

    // Network IPv4, network IPv6, loopback IPv4, loopback IPv6.
    std::vector<std::string> groups[4];
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An entry may carry no address, so the null check must come before the family is read.
        if (!entry->ifa_addr || !(entry->ifa_flags & IFF_UP))
            continue;
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6)
            continue;
        char text[INET6_ADDRSTRLEN] = {};
        std::string address;
        if (family == AF_INET) {
            const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            if (!::inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text))
                continue;
            address = text;
        } else {
            const auto* ipv6 = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
            if (!::inet_ntop(AF_INET6, &ipv6->sin6_addr, text, sizeof text))
                continue;
            address = text;
            // The interface name goes on before the duplicate check, so the same link-local
            // address on two interfaces stays as two entries.
            if (IN6_IS_ADDR_LINKLOCAL(&ipv6->sin6_addr) && entry->ifa_name)
                address += std::string("%") + entry->ifa_name;
        }
        const bool loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        // Loopback adds 2 and IPv6 adds 1: ::1 on the loopback interface goes to group 3, a
        // network IPv4 address to group 0.
        auto& into = groups[(loopback ? 2 : 0) + (family == AF_INET6 ? 1 : 0)];
        if (std::find(into.begin(), into.end(), address) == into.end())
            into.push_back(std::move(address));
    }
    std::vector<std::string> addresses;
    for (auto& group : groups)
        addresses.insert(addresses.end(), group.begin(), group.end());
    return addresses;
}

std::string RawIcmpRefusal()
{
    try {
        ::close(OpenRawIcmpSocket(""));
        return {};
    } catch (const ListenerError& error) {
        return error.what();
    }
}

}  // namespace vantel
