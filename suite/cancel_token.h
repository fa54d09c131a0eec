#pragma once
// The stop flag of one long operation (a transfer, a controller write, a look-up), shared by
// the thread that does the work and the thread that may cancel it (a progress window's button,
// or Ctrl+C in a terminal).

#include <atomic>
#include <functional>
#include <mutex>

namespace suite {

class CancelToken {
public:
    CancelToken() = default;
    CancelToken(const CancelToken&) = delete;
    CancelToken& operator=(const CancelToken&) = delete;

    /// Asks the work to stop and wakes it if it is blocked on the network. Safe from any
    /// thread; a cancelled token stays cancelled.
    void Cancel();
    [[nodiscard]] bool IsCancelled() const noexcept { return cancelled_.load(); }

    /// While alive, Cancel() also calls `wake` (from the cancelling thread). The work uses
    /// it to stop the wait it is blocked in; one waker at a time.
    class ScopedWaker {
    public:
        ScopedWaker(CancelToken& token, std::function<void()> wake);
        ~ScopedWaker();
        ScopedWaker(const ScopedWaker&) = delete;
        ScopedWaker& operator=(const ScopedWaker&) = delete;

    private:
        CancelToken& token_;
    };

private:
    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    std::function<void()> wake_;
};

}  // namespace suite
