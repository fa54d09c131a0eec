#include "sniffer/engine/listener_thread.h"

#include <asio/error.hpp>

#include <condition_variable>
#include <mutex>

namespace vantel {

// Shared with the report event, which may still sit in the dispatcher's queue when the
// listener goes.
struct ListenerThread::Overflow {
    std::mutex mutex;
    std::condition_variable taken;
    UnloggedDatagrams datagrams;
    std::size_t bytes = 0;
    bool reportPosted = false;  ///< the event that hands the overflow on is queued
    bool closed = false;        ///< the listener stopped: nothing waits for room any more
};

ListenerThread::ListenerThread(EventDispatcher& dispatcher)
    : dispatcher_(dispatcher),
      open_(std::make_shared<std::atomic<bool>>(true)),
      overflow_(std::make_shared<Overflow>())
{}

ListenerThread::~ListenerThread()
{
    Stop();
}

void ListenerThread::Run()
{
    work_.emplace(io_.get_executor());
    thread_ = std::thread([this] {
        // A handler that throws (out of memory) must not take the process down with it.
        while (true) {
            try {
                io_.run();
                return;
            } catch (const std::exception&) {
            }
        }
    });
}

void ListenerThread::Deliver(std::function<void()> event)
{
    dispatcher_.Post([open = open_, event = std::move(event)] {
        if (*open)
            event();
    });
}

void ListenerThread::DeliverDatagram(
    std::function<void()> event, std::string_view payload, const std::string& sourceAddress,
    std::uint16_t sourcePort, const std::function<void(const UnloggedDatagrams&)>& onNotLogged)
{
    // An event costs memory beyond its payload: empty datagrams must fill the queue too.
    constexpr std::size_t EventOverhead = 256;
    std::unique_lock lock(overflow_->mutex);
    if (!overflow_->reportPosted) {
        lock.unlock();
        const bool queued = dispatcher_.TryPost(
            [open = open_, event = std::move(event)] {
                if (*open)
                    event();
            },
            payload.size() + EventOverhead);
        if (queued)
            return;
        lock.lock();
    }

    Overflow& overflow = *overflow_;
    std::vector<UnloggedDatagrams::Run>& runs = overflow.datagrams.runs;
    const auto newRun = [&] {
        return runs.empty() || runs.back().sourcePort != sourcePort ||
               runs.back().sourceAddress != sourceAddress;
    };
    const auto cost = [&] {
        return payload.size() +
               (newRun() ? sizeof(UnloggedDatagrams::Run) + sourceAddress.size() : 0);
    };
    overflow.taken.wait(lock, [&] {
        return overflow.closed || !overflow.reportPosted ||
               overflow.bytes + cost() <= MostOverflowBytes;
    });
    if (overflow.closed)
        return;
    overflow.bytes += cost();
    if (newRun())
        runs.push_back({sourceAddress, sourcePort, 0, {}});
    runs.back().count += 1;
    runs.back().payloads.append(payload);
    overflow.datagrams.count += 1;
    if (overflow.reportPosted)
        return;
    // The report runs after the events already queued, so the datagrams reach their capture
    // files, and their count the log, where they arrived.
    overflow.reportPosted = true;
    lock.unlock();
    Deliver([overflow = overflow_, &onNotLogged] {
        UnloggedDatagrams datagrams;
        {
            std::lock_guard taking(overflow->mutex);
            datagrams = std::move(overflow->datagrams);
            overflow->datagrams = {};
            overflow->bytes = 0;
            overflow->reportPosted = false;
        }
        overflow->taken.notify_all();
        if (datagrams.count > 0 && onNotLogged)
            onNotLogged(datagrams);
    });
}

void ListenerThread::DeliverError(const std::function<void(const ListenerErrorEvent&)>& handler,
                                  const std::error_code& error)
{
    Deliver([&handler, event = ListenerErrorEvent{error.value(), error.message()}] {
        if (handler)
            handler(event);
    });
}

void ListenerThread::Stop()
{
    *open_ = false;
    {
        std::lock_guard lock(overflow_->mutex);
        overflow_->closed = true;
    }
    overflow_->taken.notify_all();
    work_.reset();
    io_.stop();
    if (thread_.joinable())
        thread_.join();
}

ListenerError ToListenerError(const std::error_code& error)
{
    return ListenerError(error.value(), error.message(), error == asio::error::address_in_use);
}

}  // namespace vantel
