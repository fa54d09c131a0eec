/*
 * Turns a protocol, port or count into the short texts shown to the user, without keeping state.
 * Where settings are given, the port appears for TCP and UDP but not for ICMP, which has none.
 */
#include "sniffer/engine/listener_texts.h"

namespace vantel {

std::string ListeningPanelText(const SnifferSettings& settings)
{
    switch (settings.protocol) {
        case SnifferProtocol::ICMP:
            return "ICMP Listening";
        case SnifferProtocol::UDP:
            return "UDP Listening on Port " + std::to_string(settings.port);
        // TCP leaves the switch for the return below it, which also covers a value outside the
        // enumerators, so every path returns a text.
        case SnifferProtocol::TCP:
            break;
    }
    return "TCP Listening on Port " + std::to_string(settings.port);
}

std::string ListeningCaption(const SnifferSettings& settings)
{
    switch (settings.protocol) {
        case SnifferProtocol::ICMP:
            return "Vantel - ICMP Messages";
        case SnifferProtocol::UDP:
            return "Vantel - UDP Port " + std::to_string(settings.port);
        case SnifferProtocol::TCP:
            break;
    }
    return "Vantel - TCP Port " + std::to_string(settings.port);
}

std::string ClosedPanelText(const SnifferSettings& settings)
{
    switch (settings.protocol) {
        case SnifferProtocol::ICMP:
            return "ICMP Closed";
        case SnifferProtocol::UDP:
            return "UDP Port " + std::to_string(settings.port) + " Closed";
        case SnifferProtocol::TCP:
            break;
    }
    return "TCP Port " + std::to_string(settings.port) + " Closed";
}

std::string PortInUseText(int port)
{
    return "Port " + std::to_string(port) + " already in use.";
}

// Takes only the protocol, so the text names no port number even for TCP and UDP.
std::string StartFailureText(SnifferProtocol protocol)
{
    switch (protocol) {
        case SnifferProtocol::ICMP:
            return "Error starting listener for ICMP messages";
        case SnifferProtocol::UDP:
            return "Error starting listener for UDP Port";
        case SnifferProtocol::TCP:
            break;
    }
    return "Error starting listener for TCP Port";
}

// Only a count of exactly 1 takes the singular: 1 gives "1 datagram", 0 and 2 give "datagrams".
std::string DatagramsNotLoggedText(std::uint64_t count)
{
    return std::to_string(count) + (count == 1 ? " datagram" : " datagrams") +
           " not logged: the log could not keep up";
}

}  // namespace vantel
