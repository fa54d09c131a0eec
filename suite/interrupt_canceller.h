#pragma once
// Ctrl+C (SIGINT) and SIGTERM cancel the operation a command-line program is running instead of
// killing the process, so that the operation stops where it safely can, closes its port or
// sockets and says how it ended.

#include "suite/cancel_token.h"

#include <memory>

namespace suite {

/// From construction to destruction, SIGINT and SIGTERM call token.Cancel() (again at each
/// signal) on a thread of their own, where the token's waker may take locks and stop the
/// waits the work is blocked in. One at a time in a process. Construct it on the thread that
/// does the work before that work starts threads of its own: they inherit the blocked signals,
/// so no system call of the work is cut short by a signal handler (a thread started before it
/// may still take a signal, and the process ends). Signals that come before it, or after it is
/// gone, have their usual effect. Destroy it on the thread that made it.
class InterruptCanceller {
public:
    explicit InterruptCanceller(CancelToken& token);
    ~InterruptCanceller();
    InterruptCanceller(const InterruptCanceller&) = delete;
    InterruptCanceller& operator=(const InterruptCanceller&) = delete;

private:
    struct Waiter;
    std::unique_ptr<Waiter> waiter_;
};

}  // namespace suite
