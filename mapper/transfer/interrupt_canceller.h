#pragma once
// Ctrl+C (SIGINT) and SIGTERM cancel a transfer run from a terminal instead of killing the
// process, so that its sockets are closed and it says it was cancelled.

#include <memory>

#include "suite/cancel_token.h"

class InterruptCanceller {
public:
    /// From construction to destruction, SIGINT and SIGTERM call token.Cancel().
    explicit InterruptCanceller(CancelToken& token);
    ~InterruptCanceller();
    InterruptCanceller(const InterruptCanceller&) = delete;
    InterruptCanceller& operator=(const InterruptCanceller&) = delete;

private:
    struct Listener;
    std::unique_ptr<Listener> listener_;
};
