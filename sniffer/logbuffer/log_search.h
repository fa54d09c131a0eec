#pragma once
// Find in the log, on a snapshot, so that a search through hundreds of megabytes runs on a
// worker while the log goes on growing.

#include "sniffer/logbuffer/log_snapshot.h"
#include "suite/cancel_token.h"

#include <cstddef>
#include <optional>
#include <string>

namespace vantel {

struct LogSearch {
    std::string text;  ///< UTF-8
    bool down = true;
    bool matchCase = false;
    bool wholeWord = false;  ///< no letter, digit, '_' or non-ASCII byte on either side
};

struct LogMatch {
    std::size_t begin = 0;
    std::size_t end = 0;
};

/// Down: the first match starting at or after `from`. Up: the last match ending at or before
/// `from`. Without match case, ASCII letters match either case. Stops with
/// suite::OperationCancelled.
std::optional<LogMatch> FindInLog(const LogSnapshot& log, const LogSearch& search, std::size_t from,
                                  const suite::CancelToken& cancel);

}  // namespace vantel
