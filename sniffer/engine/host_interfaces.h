#pragma once
// What the host offers a listener: its own IPv4 and IPv6 addresses, and whether this process may
// listen for ICMP at all. No windows here.

#include <string>
#include <vector>

namespace vantel {

/// The addresses of the host's interfaces that are up, each once: the network addresses first
/// (IPv4 dotted decimal, then IPv6, each in the system's order), the loopback ones last. A
/// link-local IPv6 address carries its interface ("fe80::1%eth0"), without which it cannot be
/// bound.
std::vector<std::string> LocalAddresses();

/// Empty when the process can get a raw ICMP socket (itself, or through the helper); otherwise
/// the sentence telling the user why ICMP is not offered and what to do.
std::string RawIcmpRefusal();

}  // namespace vantel
