#include "suite/interrupt_canceller.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <ctime>
#include <system_error>
#include <thread>

namespace suite {

// The signals stay blocked on the constructing thread and are taken by sigwait on the waiting
// thread, so no signal handler runs at all: nothing has to be async-signal-safe, and Cancel()
// may lock and wake as it does for a window's Cancel button.
struct InterruptCanceller::Waiter {
    explicit Waiter(CancelToken& cancelled) : token(cancelled)
    {
        sigemptyset(&signals);
        sigaddset(&signals, SIGINT);
        sigaddset(&signals, SIGTERM);
        if (const int error = pthread_sigmask(SIG_BLOCK, &signals, &previousMask); error != 0)
            throw std::system_error(error, std::generic_category(), "pthread_sigmask");
        try {
            thread = std::thread([this] { Wait(); });
        } catch (...) {
            pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
            throw;
        }
    }

    ~Waiter()
    {
        ending.store(true);
        // Directed at the waiting thread, so that no signal meant for the process is taken.
        pthread_kill(thread.native_handle(), SIGTERM);
        thread.join();
        // A signal that came while the waiting thread was ending, or one raised by this very
        // thread, is still pending: it arrived while the work ran, so it cancels the work
        // rather than ending the process once the mask is restored.
        const timespec now{0, 0};
        while (sigtimedwait(&signals, nullptr, &now) > 0)
            token.Cancel();
        pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    }

    void Wait()
    {
        for (;;) {
            int signal = 0;
            if (sigwait(&signals, &signal) != 0 || ending.load())
                return;
            token.Cancel();
        }
    }

    CancelToken& token;
    sigset_t signals{};
    sigset_t previousMask{};
    std::atomic<bool> ending{false};
    std::thread thread;
};

InterruptCanceller::InterruptCanceller(CancelToken& token)
    : waiter_(std::make_unique<Waiter>(token))
{}

InterruptCanceller::~InterruptCanceller() = default;

}  // namespace suite
