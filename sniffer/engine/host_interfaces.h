#pragma once
// What the host offers a listener: its own IPv4 addresses, and whether this process may listen
// for ICMP at all. No windows here.

#include <string>
#include <vector>

namespace vantel {

/// The IPv4 addresses of the host's interfaces that are up, as dotted decimal text, each once:
/// the network addresses first in the system's order, the loopback ones last (a listener is
/// usually meant for the network, and the first entry is the one chosen by default).
std::vector<std::string> LocalIPv4Addresses();

/// Empty when the process can get a raw ICMP socket (itself, or through the helper); otherwise
/// the sentence telling the user why ICMP is not offered and what to do.
std::string RawIcmpRefusal();

}  // namespace vantel
