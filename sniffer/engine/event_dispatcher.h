#pragma once
// Hands listener events from the network thread to the one thread that handles them, one at a
// time and in the order they were posted: the engine's own thread under the main window (which
// never handles an event itself: it drains the LogOutbox the engine fills, on a timer), the
// command-line program's main thread, or a test's thread.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace vantel {

class EventDispatcher {
public:
    virtual ~EventDispatcher() = default;
    /// Called from any thread; `event` runs later on the dispatcher's thread, after every event
    /// posted before it.
    virtual void Post(std::function<void()> event) = 0;

    /// Like Post for an event that may be refused: one that carries `bytes` of payload is queued
    /// only while the payloads waiting stay within the dispatcher's bound. Returns false when it
    /// was refused.
    virtual bool TryPost(std::function<void()> event, std::size_t bytes) = 0;
};

/// A dispatcher whose events run on whichever thread calls Run or RunUntil (the engine's
/// thread, the command-line program's main thread, a test's thread).
class QueuedDispatcher : public EventDispatcher {
public:
    /// Payloads of TryPost waiting at once, in bytes: a flood of datagrams is refused rather than
    /// held in memory while the handlers catch up.
    static constexpr std::size_t DefaultMostQueuedBytes = 16 * 1024 * 1024;

    explicit QueuedDispatcher(std::size_t mostQueuedBytes = DefaultMostQueuedBytes)
        : mostQueuedBytes_(mostQueuedBytes)
    {}

    void Post(std::function<void()> event) override;
    bool TryPost(std::function<void()> event, std::size_t bytes) override;

    /// Runs events as they come until Quit is called (from any thread, or by an event).
    void Run();

    /// Runs events until `done()` holds or the time-out passes; returns `done()`.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

    /// Runs the events already queued, without waiting; returns how many ran.
    std::size_t RunPending();

    /// Makes Run return once the event running now, if any, is finished. Thread-safe.
    void Quit();

private:
    struct Queued {
        std::function<void()> event;
        std::size_t bytes = 0;
    };

    bool RunOne(std::unique_lock<std::mutex>& lock);

    const std::size_t mostQueuedBytes_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Queued> events_;
    std::size_t queuedBytes_ = 0;
    bool quit_ = false;
};

}  // namespace vantel
