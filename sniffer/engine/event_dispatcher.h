#pragma once
// Hands listener events from the network thread to the one thread that handles them (the
// user-interface thread in the windows), one at a time and in the order they were posted.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

class EventDispatcher {
public:
    virtual ~EventDispatcher() = default;
    /// Called from any thread; `event` runs later on the dispatcher's thread, after every event
    /// posted before it. The window's dispatcher forwards to wxEvtHandler::CallAfter.
    virtual void Post(std::function<void()> event) = 0;
};

/// A dispatcher whose events run on whichever thread calls Run or RunUntil (the command-line
/// program's main thread, a test's thread).
class QueuedDispatcher : public EventDispatcher {
public:
    void Post(std::function<void()> event) override;

    /// Runs events as they come until Quit is called (from any thread, or by an event).
    void Run();

    /// Runs events until `done()` holds or the time-out passes; returns `done()`.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

    /// Runs the events already queued, without waiting; returns how many ran.
    std::size_t RunPending();

    /// Makes Run return once the event running now, if any, is finished. Thread-safe.
    void Quit();

private:
    bool RunOne(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> events_;
    bool quit_ = false;
};
