#pragma once
// What one network transfer needs, as plain data taken from the saved project, and what it
// reports back.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "mapper/transfer/transfer_constants.h"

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

enum class TransferOutcome {
    Finished,  ///< the device sent the end text
    Stopped,   ///< cancelled before the device finished
};

enum class TransferStage {
    Waiting,       ///< the UDP port is bound; waiting for a device's request
    Transferring,  ///< a device asked; connecting and serving it
    FileSent,      ///< one file went out (the dialog may ignore these; a terminal prints them)
    Finished,      ///< the device sent the end text
};

struct TransferProgress {
    TransferStage stage;
    /// Ready to show: "Esperando conexión . . .", "Transfiriendo...", "Operación concluída", or
    /// for FileSent "Enviado NAME (N bytes)".
    std::string text;
    /// The requesting device's address (Transferring and later), the file name (FileSent).
    std::string device;
    std::string file;
    std::uint64_t bytes = 0;
};

/// Called on the thread that runs the transfer; must not block for long.
using ProgressCallback = std::function<void(const TransferProgress&)>;

}  // namespace vistrel
