#pragma once
// The network side of one open listener: its sockets run on a thread of their own, and what
// they report reaches the handlers through the dispatcher, in order, only while the listener
// is still open.

#include "sniffer/engine/event_dispatcher.h"
#include "sniffer/engine/listener_events.h"

#include <asio/io_context.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

namespace vantel {

class ListenerThread {
public:
    explicit ListenerThread(EventDispatcher& dispatcher);
    ListenerThread(const ListenerThread&) = delete;
    ListenerThread& operator=(const ListenerThread&) = delete;
    ~ListenerThread();

    asio::io_context& Io() { return io_; }

    /// Starts the network thread.
    void Run();

    /// Queues `event` on the dispatcher; it is dropped there if the listener has been closed
    /// by the time its turn comes. Called from the network thread.
    void Deliver(std::function<void()> event);

    /// Queues the event of one received datagram, unless the dispatcher's queue is full: then the
    /// datagram (its source and payload) waits in an overflow that `onNotLogged` is handed once
    /// the dispatcher gets to it, so no received datagram goes uncounted or uncaptured. While
    /// an overflow waits, later datagrams join it, so every source's payloads stay in order.
    /// When the overflow is full too, the network thread waits for it to be taken (the kernel
    /// then queues what arrives). Network thread.
    void DeliverDatagram(std::function<void()> event, std::string_view payload,
                         const std::string& sourceAddress, std::uint16_t sourcePort,
                         const std::function<void(const UnloggedDatagrams&)>& onNotLogged);

    /// Delivers a socket error to an error handler. Called from the network thread.
    void DeliverError(const std::function<void(const ListenerErrorEvent&)>& handler,
                      const std::error_code& error);

    /// Stops and joins the network thread; events still queued on the dispatcher are dropped.
    /// Called on the dispatcher's thread.
    void Stop();

    /// Bytes the overflow holds at most: payloads and the bookkeeping of their runs.
    static constexpr std::size_t MostOverflowBytes = 16 * 1024 * 1024;

private:
    struct Overflow;

    EventDispatcher& dispatcher_;
    std::shared_ptr<std::atomic<bool>> open_;
    std::shared_ptr<Overflow> overflow_;
    asio::io_context io_;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work_;
    std::thread thread_;
};

/// The listener error for a failed socket operation; "address in use" is flagged.
ListenerError ToListenerError(const std::error_code& error);

}  // namespace vantel
