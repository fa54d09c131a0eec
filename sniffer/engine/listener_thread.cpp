#include "sniffer/engine/listener_thread.h"

#include <asio/error.hpp>

namespace vantel {

ListenerThread::ListenerThread(EventDispatcher& dispatcher)
    : dispatcher_(dispatcher),
      open_(std::make_shared<std::atomic<bool>>(true)),
      dropped_(std::make_shared<std::atomic<std::uint64_t>>(0))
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

void ListenerThread::DeliverDatagram(std::function<void()> event, std::size_t payloadBytes,
                                     const std::function<void(std::uint64_t)>& onDropped)
{
    // An event costs memory beyond its payload: empty datagrams must fill the queue too.
    constexpr std::size_t kEventOverhead = 256;
    const bool queued = dispatcher_.TryPost(
        [open = open_, event = std::move(event)] {
            if (*open)
                event();
        },
        payloadBytes + kEventOverhead);
    if (queued)
        return;
    // The first datagram refused after a report asks for the next report; it runs after the
    // events already queued, so the count lands in the log where the datagrams went missing.
    if (dropped_->fetch_add(1) == 0) {
        Deliver([dropped = dropped_, &onDropped] {
            const std::uint64_t count = dropped->exchange(0);
            if (count > 0 && onDropped)
                onDropped(count);
        });
    }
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
