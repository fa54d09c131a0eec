#pragma once
// The simulated handheld's command line.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vistrel::handheld {

enum class Misbehaviour {
    None,
    HugeLength,  ///< announce a frame of 4294967295 bytes
    AskOutside,  ///< ask for a name that is no page picture (`outsideName`)
    HangUp,      ///< hang up in the middle of a frame
    Silent,      ///< send nothing after the project file
};

struct SimOptions {
    std::filesystem::path folder;
    std::string to = "127.0.0.1";
    std::uint16_t udpPort = 9835;
    std::uint16_t tcpPort = 9835;
    std::chrono::milliseconds interval{1000};
    std::chrono::milliseconds timeout{60000};
    bool noPictures = false;
    Misbehaviour misbehaviour = Misbehaviour::None;
    std::string outsideName;
};

/// Raised for a bad command line, with the text to print.
struct UsageError {
    std::string text;
};

/// The options, or nothing when --help was asked for.
std::optional<SimOptions> ParseSimOptions(int argc, char** argv);

extern const char* const SimHelpText;

}  // namespace vistrel::handheld
