#include "mapper/transfer/interrupt_canceller.h"

#include <csignal>
#include <thread>

#include <asio/io_context.hpp>
#include <asio/signal_set.hpp>

// The signals are caught by Asio, which turns them into a handler run on a thread of our own,
// where taking the token's lock is allowed (it is not inside a signal handler).
struct InterruptCanceller::Listener {
    explicit Listener(CancelToken& token) : signals(io, SIGINT, SIGTERM)
    {
        signals.async_wait([&token](const asio::error_code& error, int) {
            if (!error) {
                token.Cancel();
            }
        });
        thread = std::thread([this] { io.run(); });
    }

    ~Listener()
    {
        io.stop();
        thread.join();
    }

    asio::io_context io;
    asio::signal_set signals;
    std::thread thread;
};

InterruptCanceller::InterruptCanceller(CancelToken& token)
    : listener_(std::make_unique<Listener>(token))
{}

InterruptCanceller::~InterruptCanceller() = default;
