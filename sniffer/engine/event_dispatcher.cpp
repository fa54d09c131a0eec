/*
 * Queues events from any thread under one mutex and runs them, oldest first, on the thread that
 * calls Run, RunUntil or RunPending. All three take events through RunOne, which also gives back
 * the bytes TryPost counted.
 */
#include "sniffer/engine/event_dispatcher.h"

#include <algorithm>

namespace vantel {

void QueuedDispatcher::Post(std::function<void()> event)
{
    {
        std::lock_guard lock(mutex_);
        events_.push_back({std::move(event), 0});
    }
    ready_.notify_one();
}

bool QueuedDispatcher::TryPost(std::function<void()> event, std::size_t bytes)
{
    {
        std::lock_guard lock(mutex_);
        // With a bound of 100 and 80 bytes waiting, 20 more are taken and 21 refused. Events from
        // Post count as 0 bytes.
        if (queuedBytes_ + bytes > mostQueuedBytes_)
            return false;
        queuedBytes_ += bytes;
        events_.push_back({std::move(event), bytes});
    }
    ready_.notify_one();
    return true;
}

bool QueuedDispatcher::RunOne(std::unique_lock<std::mutex>& lock)
{
    if (events_.empty())
        return false;
    std::function<void()> event = std::move(events_.front().event);
    queuedBytes_ -= events_.front().bytes;
    events_.pop_front();
    // The mutex is free while the event runs, so the event can itself call Post or Quit without a
    // deadlock.
    lock.unlock();
    event();
    lock.lock();
    return true;
}

void QueuedDispatcher::Run()
{
    std::unique_lock lock(mutex_);
    while (!quit_) {
        if (!RunOne(lock))
            ready_.wait(lock, [this] { return quit_ || !events_.empty(); });
    }
    // Cleared so that Run can be called again; events left in the queue at Quit wait for that
    // call.
    quit_ = false;
}

bool QueuedDispatcher::RunUntil(const std::function<bool()>& done,
                                std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(mutex_);
    while (true) {
        lock.unlock();
        const bool finished = done();
        lock.lock();
        if (finished)
            return true;
        if (RunOne(lock))
            continue;
        // The condition may depend on the outside world too (a peer's socket): look again
        // every few milliseconds even when no event comes.
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            lock.unlock();
            return done();
        }
        ready_.wait_until(lock, std::min(deadline, now + std::chrono::milliseconds(5)),
                          [this] { return !events_.empty(); });
    }
}

std::size_t QueuedDispatcher::RunPending()
{
    std::unique_lock lock(mutex_);
    // Counted once at the start, so events posted by the running ones wait for a later call and
    // cannot keep this loop going.
    std::size_t count = events_.size();
    std::size_t ran = 0;
    while (ran < count && RunOne(lock))
        ++ran;
    return ran;
}

void QueuedDispatcher::Quit()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    ready_.notify_all();
}

}  // namespace vantel
