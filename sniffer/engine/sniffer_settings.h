#pragma once
// The settings of one run of Vantel: which listener Start opens and what the handlers log,
// answer and capture. Kept in memory only; every run starts from these defaults.

#include <cstddef>
#include <string>
#include <vector>

namespace vantel {

enum class SnifferProtocol { TCP, UDP, ICMP };

struct SnifferSettings {
    SnifferProtocol protocol = SnifferProtocol::TCP;
    int port = 80;                 ///< local TCP or UDP port (unused for ICMP)
    int bufferSize = 16384;        ///< bytes: receive buffer and largest read / datagram / message
    std::string interfaceAddress;  ///< IPv4 or IPv6 address to bind; empty binds every interface,
                                   ///< both families
    bool showRequests = true;
    bool showConnects = true;  ///< also gates the on-connect data
    bool showDisconnects = true;
    bool showErrors = true;
    bool saveCaptures = false;
    std::string captureFolder;  ///< ends with the path separator once set
    bool echoData = false;
    std::vector<std::string>
        onConnectData;  ///< raw bytes sent to each new connection; zero or one entry
    std::vector<std::string>
        onDataInData;  ///< raw bytes answered to each payload unless echoing; zero or one entry
    /// The main window drops the oldest log lines beyond this many (the capture files still hold
    /// every payload); 0 keeps the whole log. A million lines of dump are about 75 MB: a flood
    /// never grows the window without bound unless the user asks for the whole log.
    std::size_t maxLogLines = 1'000'000;

    friend bool operator==(const SnifferSettings&, const SnifferSettings&) = default;
};

}  // namespace vantel
