#pragma once
// What the parts of the main window's benchmark share: a free loopback port, a paced UDP
// sender, and reading the hit counter of the status bar.

#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace vantel::bench {

/// A loopback port free just now, for a socket of `type` (SOCK_DGRAM or SOCK_STREAM).
std::uint16_t FreePort(int type);

/// Sends `rate` datagrams a second for `seconds` to the loopback `port`, a slice every
/// millisecond, until `stop`; datagram N holds `payloadOf(N)`. Returns how many were sent.
long SendPaced(std::uint16_t port, int rate, int seconds, const std::atomic<bool>& stop,
               const std::function<std::string(long)>& payloadOf);

/// The number written just before `word` in `text` ("1234 Hits from 5 IPs"), or 0.
long NumberBefore(const wxString& text, const wxString& word);

}  // namespace vantel::bench
