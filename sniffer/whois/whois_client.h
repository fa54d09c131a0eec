#pragma once
// A WhoIs client (RFC 3912): connect to the server, send the target and CR LF, read until the
// server closes. Bounded in time and size, so a server that never closes or sends without end
// cannot hang the caller or exhaust its memory.

#include "suite/cancel_token.h"
#include "suite/error.h"
#include "suite/progress.h"

#include <chrono>
#include <cstddef>
#include <string>

namespace vantel {

struct WhoisOptions {
    unsigned short port = 43;
    /// The whole query: name look-up, connection, sending and the complete answer.
    std::chrono::milliseconds timeout{std::chrono::seconds(30)};
    /// Larger answers are refused; real registry answers stay well below 100 kB.
    std::size_t maxAnswerBytes = 1024 * 1024;
};

/// A query that failed; what() is the text for the status panel.
class WhoisError : public suite::Error {
public:
    using suite::Error::Error;
};

/// Blocks until the server has answered and closed, returning the answer's bytes unchanged.
/// Reports the status texts "Resolving HOST" (for a name), "Connecting to HOST port N",
/// "Connected" and "Finished" (after the server closed), with no count. Throws WhoisError on
/// failure, time-out or an oversized answer, suite::OperationCancelled at once when `cancel`
/// is cancelled; the connection is closed either way.
std::string QueryWhois(const std::string& host, const std::string& target,
                       const WhoisOptions& options, suite::CancelToken& cancel,
                       suite::ProgressSink& progress);

}  // namespace vantel
