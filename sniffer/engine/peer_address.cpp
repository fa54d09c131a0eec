/*
 * Converts addresses between text and the form the sockets need. IPv4 peers of an IPv6 socket are
 * shown as plain IPv4 and mapped again for sending; text that does not parse throws a
 * ListenerError with EINVAL.
 */
#include "sniffer/engine/peer_address.h"

#include "sniffer/engine/listener_events.h"

#include <cerrno>

namespace vantel {

std::string PeerAddressText(const asio::ip::address& address)
{
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
    return address.to_string();
}

// A colon marks IPv6, whose brackets keep a port added later apart: "::1" becomes "[::1]".
std::string AddressBeforePort(const std::string& address)
{
    if (address.find(':') == std::string::npos)
        return address;
    return "[" + address + "]";
}

asio::ip::address InterfaceAddress(const std::string& text)
{
    // Empty text gives "::", which BindsBothFamilies takes as all interfaces of both families.
    if (text.empty())
        return asio::ip::address_v6::any();
    std::error_code error;
    const asio::ip::address address = asio::ip::make_address(text, error);
    if (error)
        throw ListenerError(EINVAL, "Invalid interface address \"" + text + "\".");
    return address;
}

bool BindsBothFamilies(const asio::ip::address& local)
{
    return local.is_v6() && local.is_unspecified();
}

asio::ip::address_v4 IcmpInterfaceAddress(const std::string& text)
{
    const asio::ip::address address = InterfaceAddress(text);
    if (BindsBothFamilies(address))
        return asio::ip::address_v4::any();
    if (!address.is_v4())
        throw ListenerError(EINVAL,
                            "ICMP listens on IPv4 interfaces only: choose All "
                            "interfaces or an IPv4 address.");
    return address.to_v4();
}

asio::ip::address PeerAddress(const std::string& text, bool socketIsIpv6)
{
    std::error_code error;
    const asio::ip::address address = asio::ip::make_address(text, error);
    if (error)
        throw ListenerError(EINVAL, "Invalid remote address \"" + text + "\".");
    if (socketIsIpv6 && address.is_v4())
        return asio::ip::make_address_v6(asio::ip::v4_mapped, address.to_v4());
    if (!socketIsIpv6 && address.is_v6())
        throw ListenerError(EINVAL, "Cannot send to \"" + text + "\" from an IPv4 socket.");
    return address;
}

}  // namespace vantel
