/*
 * Saves the log chunk by chunk through an atomic writer, turning each '\n' into CR LF, and
 * proposes a file name for it. Commit comes last, so a cancel or an error leaves by exception
 * before the target is replaced.
 */
#include "sniffer/engine/log_text_file.h"

#include "sniffer/engine/sniffer_settings.h"
#include "suite/atomic_file.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace vantel {

namespace {

[[noreturn]] void Fail(const std::string& path, int error)
{
    throw LogFileError("Cannot write \"" + path + "\". " + std::strerror(error));
}

}  // namespace

void SaveLogText(const std::string& path, const std::vector<std::string_view>& logPieces,
                 suite::CancelToken& cancel, suite::ProgressSink& progress)
try {
    // The suite's save: a new file gets the user's usual rights, a replaced one keeps its own
    // (a log holds whatever the peers sent, passwords too).
    suite::AtomicFileWriter file(path);
    // Log bytes handled per write, and so also the most that passes between two cancel checks or
    // progress reports.
    constexpr std::size_t Chunk = 1 << 20;
    std::size_t total = 0;
    for (std::string_view piece : logPieces)
        total += piece.size();
    std::string block;
    // The extra sixteenth leaves room for 65,536 added '\r' in a full chunk; with more, the string
    // grows.
    block.reserve(Chunk + Chunk / 16);
    std::size_t done = 0;
    // Starts as a line end, so an empty log gets none added.
    char last = '\n';
    for (std::string_view piece : logPieces) {
        for (std::size_t at = 0; at < piece.size();) {
            if (cancel.IsCancelled())
                throw suite::OperationCancelled();
            const std::size_t end = std::min(piece.size(), at + Chunk);
            block.clear();
            for (std::size_t i = at; i < end; ++i) {
                if (piece[i] == '\n')
                    block += '\r';
                block += piece[i];
            }
            file.Write(block);
            // Counts log bytes without the added '\r', so it ends exactly at total.
            done += end - at;
            at = end;
            progress.Report({"Saving " + path, done, total});
        }
        // An empty piece keeps the last character of the piece before it.
        if (!piece.empty())
            last = piece.back();
    }
    if (last != '\n')
        file.Write("\r\n");
    file.Commit();
} catch (const std::system_error& error) {
    Fail(path, error.code().value());
}

std::string SavedLogName(const SnifferSettings& settings)
{
    switch (settings.protocol) {
        case SnifferProtocol::ICMP:
            return "ICMP_Capture";
        case SnifferProtocol::TCP:
            return "TCP_Port_" + std::to_string(settings.port) + "_Capture";
        case SnifferProtocol::UDP:
            return "UDP_Port_" + std::to_string(settings.port) + "_Capture";
    }
    return "Vantel_Capture";
}

}  // namespace vantel
