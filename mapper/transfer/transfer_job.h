#pragma once
// What one network transfer needs, as plain data taken from the saved project, and what it
// returns when the device has everything.

#include "mapper/transfer/transfer_constants.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

namespace vistrel {

struct TransferJob {
    /// The saved project file, sent first and byte for byte as stored.
    std::filesystem::path projectFile;
    /// Folder the page pictures are opened in; empty means the project file's folder.
    std::filesystem::path projectFolder;
    /// The page picture file names ("imagen" of every page): the only names a device may ask for.
    std::set<std::string> pictureNames;
    /// UDP port the request is awaited on.
    std::uint16_t listenPort = TransferPort;
    /// TCP port of the device that is connected to.
    std::uint16_t devicePort = TransferPort;
};

/// A transfer the device ended with its end text.
struct TransferSummary {
    std::string device;            ///< the requesting device's address ("192.168.1.20")
    std::size_t picturesSent = 0;  ///< different pictures sent (one asked for twice counts once)
    std::uint64_t bytesSent = 0;   ///< payload bytes of every file sent, the project file's too
};

}  // namespace vistrel
