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
    bool wrapped = false;  ///< found only after going on from the other end
};

/// Down: the first match starting at or after `from`. Up: the last match ending at or before
/// `from`. Without match case, ASCII letters match either case. Stops with
/// suite::OperationCancelled.
std::optional<LogMatch> FindInLog(const LogSnapshot& log, const LogSearch& search, std::size_t from,
                                  const suite::CancelToken& cancel);

/// As FindInLog, and when nothing lies between `from` and the end of the search's direction,
/// once more from the other end (the top going down, the end going up), as an editor's Find
/// does: text above the caret is still found, with `wrapped` set.
std::optional<LogMatch> FindInLogWrapping(const LogSnapshot& log, const LogSearch& search,
                                          std::size_t from, const suite::CancelToken& cancel);

}  // namespace vantel
