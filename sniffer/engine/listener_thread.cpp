#include "listener_thread.h"

#include <asio/error.hpp>

#include <cerrno>

ListenerThread::ListenerThread(EventDispatcher& dispatcher)
    : dispatcher_(dispatcher), open_(std::make_shared<std::atomic<bool>>(true))
{
}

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
        if (*open) event();
    });
}

void ListenerThread::DeliverError(const std::function<void(const ListenerErrorEvent&)>& handler,
                                  const std::error_code& error)
{
    Deliver([&handler, event = ListenerErrorEvent{error.value(), error.message()}] {
        if (handler) handler(event);
    });
}

void ListenerThread::Stop()
{
    *open_ = false;
    work_.reset();
    io_.stop();
    if (thread_.joinable()) thread_.join();
}

ListenerError ToListenerError(const std::error_code& error)
{
    return ListenerError(error.value(), error.message(), error == asio::error::address_in_use);
}

asio::ip::address_v4 InterfaceAddress(const std::string& text)
{
    if (text.empty()) return asio::ip::address_v4::any();
    std::error_code error;
    const asio::ip::address_v4 address = asio::ip::make_address_v4(text, error);
    if (error) throw ListenerError(EINVAL, "Invalid interface address \"" + text + "\".");
    return address;
}

asio::ip::address_v4 PeerAddress(const std::string& text)
{
    std::error_code error;
    const asio::ip::address_v4 address = asio::ip::make_address_v4(text, error);
    if (error) throw ListenerError(EINVAL, "Invalid remote address \"" + text + "\".");
    return address;
}
