// Ctrl+C and SIGTERM sent to this very test process: while a canceller lives they cancel its
// token and run no handler anywhere; afterwards the handler in place before is back.

#include "suite/interrupt_canceller.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

volatile sig_atomic_t handled = 0;

void CountSignal(int)
{
    handled = handled + 1;
}

// A counting handler for SIGINT and SIGTERM while the test runs; the default ones after.
class InterruptCancellerTest : public testing::Test {
protected:
    InterruptCancellerTest()
    {
        struct sigaction action {};
        action.sa_handler = &CountSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, nullptr);
        sigaction(SIGTERM, &action, nullptr);
        handled = 0;
    }
    ~InterruptCancellerTest() override
    {
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
    }

    // Whether the token's Cancel() was called within a few seconds.
    static bool Cancelled(suite::CancelToken& token, std::mutex& mutex,
                          std::condition_variable& called)
    {
        std::unique_lock lock(mutex);
        return called.wait_for(lock, std::chrono::seconds(5), [&] { return token.IsCancelled(); });
    }
};

TEST_F(InterruptCancellerTest, EachSignalCancelsTheTokenAndTheHandlerBeforeComesBack)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        suite::CancelToken token;
        std::mutex mutex;
        std::condition_variable called;
        const suite::CancelToken::ScopedWaker waker(token, [&] {
            std::lock_guard lock(mutex);
            called.notify_all();
        });
        {
            const suite::InterruptCanceller interrupts(token);
            // A thread the work starts meanwhile takes no signal either.
            std::thread worker([] { ::usleep(1000); });
            ASSERT_EQ(::kill(::getpid(), signal), 0);
            EXPECT_TRUE(Cancelled(token, mutex, called)) << strsignal(signal);
            worker.join();
            EXPECT_EQ(handled, 0) << strsignal(signal);
        }
        ASSERT_EQ(::kill(::getpid(), signal), 0);
        EXPECT_EQ(handled, 1) << strsignal(signal);
        handled = 0;
    }
}

TEST_F(InterruptCancellerTest, ASignalRaisedByTheWorkingThreadCancelsAtTheLatestAtTheEnd)
{
    suite::CancelToken token;
    {
        const suite::InterruptCanceller interrupts(token);
        ASSERT_EQ(::raise(SIGINT), 0);
    }
    EXPECT_TRUE(token.IsCancelled());
    EXPECT_EQ(handled, 0);
}

TEST_F(InterruptCancellerTest, CancellersFollowOneAnother)
{
    for (int round = 0; round < 3; ++round) {
        suite::CancelToken token;
        std::mutex mutex;
        std::condition_variable called;
        const suite::CancelToken::ScopedWaker waker(token, [&] {
            std::lock_guard lock(mutex);
            called.notify_all();
        });
        const suite::InterruptCanceller interrupts(token);
        ASSERT_EQ(::kill(::getpid(), SIGINT), 0);
        EXPECT_TRUE(Cancelled(token, mutex, called)) << round;
    }
    EXPECT_EQ(handled, 0);
}

}  // namespace
