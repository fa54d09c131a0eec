#pragma once
// The texts of the main window's caption and listener panel, as Start and Stop set them.

#include "sniffer/engine/sniffer_settings.h"

#include <cstdint>
#include <string>

namespace vantel {

/// Panel text while listening: "TCP Listening on Port 80", "UDP Listening on Port 53", "ICMP
/// Listening".
std::string ListeningPanelText(const SnifferSettings& settings);

/// Caption while listening: "Vantel - TCP Port 80", "Vantel - UDP Port 53", "Vantel - ICMP
/// Messages".
std::string ListeningCaption(const SnifferSettings& settings);

/// Panel text after Stop: "TCP Port 80 Closed", "UDP Port 53 Closed", "ICMP Closed".
std::string ClosedPanelText(const SnifferSettings& settings);

/// Caption while nothing listens.
inline const char* const StoppedCaption = "Vantel";

/// "Port 80 already in use."
std::string PortInUseText(int port);

/// Panel text after a failure that is not the listener's own: "Error starting listener for TCP
/// Port".
std::string StartFailureText(SnifferProtocol protocol);

/// "3 datagrams not logged: the log could not keep up".
std::string DatagramsNotLoggedText(std::uint64_t count);

}  // namespace vantel
