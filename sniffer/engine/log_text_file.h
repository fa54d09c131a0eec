#pragma once
// The saved log: a text file of the log's lines, each ended by CR LF, as Windows tools that
// read Vantel's saved logs expect.

#include "sniffer/engine/sniffer_settings.h"
#include "suite/cancel_token.h"
#include "suite/error.h"
#include "suite/progress.h"

#include <string>
#include <string_view>
#include <vector>

namespace vantel {

/// The log could not be saved; what() says which file and why.
class LogFileError : public suite::Error {
public:
    using suite::Error::Error;
};

/// Writes the log's text, held in pieces written one after the other (lines ended by '\n'; a
/// last line without one counts too), to `path` with CR LF line ends. The file is written beside
/// the target and renamed over it when complete, so a failure leaves any earlier file as it was;
/// a new file gets 0666 less the umask, a replaced one keeps its rights (suite/atomic_file.h).
/// Reports progress and stops on cancel (suite::OperationCancelled); throws LogFileError with the
/// user's text on failure.
void SaveLogText(const std::string& path, const std::vector<std::string_view>& logPieces,
                 suite::CancelToken& cancel, suite::ProgressSink& progress);

/// Default file name of Save to File: "TCP_Port_80_Capture", "UDP_Port_514_Capture",
/// "ICMP_Capture".
std::string SavedLogName(const SnifferSettings& settings);

}  // namespace vantel
