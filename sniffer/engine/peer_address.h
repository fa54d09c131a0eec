#pragma once
// How the listeners name addresses: the local address a listener binds, a peer's address as the
// log, the address list and the capture names show it, and the address an answer is sent to.
// IPv4 and IPv6 alike; an IPv4 peer reaching a socket that listens on both is shown as plain
// IPv4, so its lines read as they always did.

#include <asio/ip/address.hpp>

#include <string>

namespace vantel {

/// "10.0.0.7", "2001:db8::5", "fe80::1%eth0"; an IPv4-mapped IPv6 address ("::ffff:10.0.0.7")
/// as the IPv4 address it carries.
std::string PeerAddressText(const asio::ip::address& address);

/// The address as it stands before " : port" in a log line: IPv6 in brackets ("[::1]"), so its
/// own colons are not read as the port's; IPv4 and anything else unchanged.
std::string AddressBeforePort(const std::string& address);

/// The local address to bind: an IPv4 or IPv6 address, or, when empty, every interface (the
/// IPv6 wildcard, which takes IPv4 as well where the host has IPv6; see BindsBothFamilies).
/// Throws ListenerError for anything else.
asio::ip::address InterfaceAddress(const std::string& text);

/// True for the wildcard of InterfaceAddress(""): its socket must also accept IPv4, and a host
/// without IPv6 falls back to the IPv4 wildcard.
bool BindsBothFamilies(const asio::ip::address& local);

/// The IPv4 interface of the ICMP listener (raw ICMP is IPv4 here): every interface when empty.
/// Throws ListenerError for an IPv6 or malformed address.
asio::ip::address_v4 IcmpInterfaceAddress(const std::string& text);

/// A peer's address for sending an answer, in the family of the sending socket: an IPv4 peer
/// of a socket that listens on both families becomes its IPv4-mapped IPv6 address. Throws
/// ListenerError when the text is no address or cannot be reached from that socket.
asio::ip::address PeerAddress(const std::string& text, bool socketIsIpv6);

}  // namespace vantel
