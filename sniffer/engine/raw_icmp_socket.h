#pragma once
// Opening the raw ICMP socket of the ICMP listener. A process with root or CAP_NET_RAW opens it
// itself; any other asks the helper vantel-icmp-socket, the one program that may hold the
// capability (the package lets only the group vantel-icmp run it), so that no window program
// ever holds a privilege.

#include <string>

namespace vantel {

/// The owned descriptor of a raw ICMP socket bound to `localHost` (dotted IPv4, empty for every
/// interface), close-on-exec. Throws ListenerError whose text tells the user what to do.
int OpenRawIcmpSocket(const std::string& localHost);

/// The same through the helper program at `helper`, whatever this process may do itself.
int OpenRawIcmpSocketThroughHelper(const std::string& helper, const std::string& localHost);

/// Where this program's helper is: the installed one (libexec folder beside bin/), else the one
/// beside the executable, as in the build tree.
std::string IcmpHelperPath();

/// The refusal when the helper exists but this user may not run it.
inline constexpr const char* IcmpGroupRefusal =
    "ICMP needs the group vantel-icmp: sudo usermod -aG vantel-icmp USER, then log in again";

}  // namespace vantel
