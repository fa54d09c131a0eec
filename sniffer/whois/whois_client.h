#pragma once
// A WhoIs client (RFC 3912): connect to the server, send the target and CR LF, read until the
// server closes. Bounded in time and size, so a server that never closes or sends without end
// cannot hang the caller or exhaust its memory.

#include "suite/error.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>

namespace asio {
class io_context;
}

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

/// Receives the client's status texts: "Resolving ...", "Connecting to ...", "Connected",
/// "Finished" (after the server closed). On a failure the caller shows the error's text.
using WhoisStatus = std::function<void(const std::string& text)>;

class WhoisClient {
public:
    explicit WhoisClient(WhoisOptions options = {});

    /// Blocks until the server has answered and closed, returning the answer's bytes
    /// unchanged. Throws WhoisError on failure, time-out, an oversized answer or Cancel.
    /// Status texts are delivered on the calling thread.
    std::string Query(const std::string& host, const std::string& target,
                      const WhoisStatus& status = {});

    /// Ends a running Query from any thread; it then throws "Lookup cancelled.".
    void Cancel();

private:
    WhoisOptions options_;
    std::mutex mutex_;
    asio::io_context* running_ = nullptr;
    bool cancelled_ = false;
};

}  // namespace vantel
