#pragma once
// The readable name of an ICMP message, from its type and, for some types, its code.

#include <string>

namespace vantel {

/// "Echo", "Destination Unreachable - Port Unreachable", ...; empty for unassigned types.
std::string IcmpMessageDescription(int type, int code);

}  // namespace vantel
