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

std::vector<std::string> LocalIPv4Addresses()
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return {};
    const std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> owner(list, &::freeifaddrs);

    std::vector<std::string> network;
    std::vector<std::string> loopback;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET ||
            !(entry->ifa_flags & IFF_UP))
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (!::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
            continue;
        auto& into = (entry->ifa_flags & IFF_LOOPBACK) ? loopback : network;
        if (std::find(into.begin(), into.end(), text) == into.end())
            into.emplace_back(text);
    }
    network.insert(network.end(), loopback.begin(), loopback.end());
    return network;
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
