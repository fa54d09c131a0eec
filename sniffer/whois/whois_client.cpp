/*
 * Performs one WhoIs query over TCP and returns the answer's bytes. QueryWhois makes a private
 * io_context, starts the Exchange coroutine on it and runs it on the calling thread until the
 * coroutine completes, the deadline passes or a cancel stops the context. The coroutine fills
 * `answer` directly, while its completion handler records any exception and sets `done`. An
 * unfinished query has its context handed to a detached thread for destruction; a finished one
 * returns the answer or throws its failure.
 */
#include "sniffer/whois/whois_client.h"

#include <asio.hpp>

#include <array>
#include <exception>
#include <memory>
#include <thread>

namespace vantel {

namespace {

// Whole seconds are named as such, other values in milliseconds: 30000 gives "30 seconds", 1500
// gives "1500 ms".
std::string QueryTimeoutText(const std::string& host, std::chrono::milliseconds timeout)
{
    const auto ms = timeout.count();
    const std::string amount =
        ms % 1000 == 0 ? std::to_string(ms / 1000) + " seconds" : std::to_string(ms) + " ms";
    return "No complete answer from " + host + " within " + amount + ".";
}

// One query as a coroutine on the caller's io_context. Every failure leaves as WhoisError.
asio::awaitable<void> Exchange(std::string host, std::string target, WhoisOptions options,
                               suite::ProgressSink& progress, std::string& answer)
{
    const auto report = [&progress](const std::string& text) {
        progress.Report({text, 0, 0});
    };
    auto executor = co_await asio::this_coro::executor;
    asio::error_code error;

    const std::string port = std::to_string(options.port);
    // Used only to tell a name from a numeric address. The error it leaves for a name is
    // overwritten by the resolver's result.
    asio::ip::make_address(host, error);
    if (error)
        report("Resolving " + host);  // a numeric address needs no name service
    asio::ip::tcp::resolver resolver(executor);
    const auto endpoints = co_await resolver.async_resolve(
        host, port, asio::redirect_error(asio::use_awaitable, error));
    if (error)
        throw WhoisError("Cannot find host " + host + ": " + error.message());

    report("Connecting to " + host + " port " + port);
    asio::ip::tcp::socket socket(executor);
    // Tries the resolved endpoints in turn until one accepts, so an error here means that none
    // did.
    co_await asio::async_connect(socket, endpoints,
                                 asio::redirect_error(asio::use_awaitable, error));
    if (error)
        throw WhoisError("Cannot connect to " + host + " port " + port + ": " + error.message());
    report("Connected");

    // A named local, since asio::buffer does not copy: the text has to exist until the write
    // completes.
    const std::string query = target + "\r\n";
    co_await asio::async_write(socket, asio::buffer(query),
                               asio::redirect_error(asio::use_awaitable, error));
    if (error)
        throw WhoisError("Cannot send the query to " + host + ": " + error.message());

    std::array<char, 8192> block{};
    for (;;) {
        const std::size_t count = co_await socket.async_read_some(
            asio::buffer(block), asio::redirect_error(asio::use_awaitable, error));
        // The answer never grows past the limit, so the subtraction cannot wrap. With 576 bytes of
        // room left, a block of 576 is accepted and one of 577 ends the lookup.
        if (count > options.maxAnswerBytes - answer.size())
            throw WhoisError("The answer from " + host + " exceeds " +
                             std::to_string(options.maxAnswerBytes) + " bytes; lookup stopped.");
        answer.append(block.data(), count);
        // The server closing the connection marks the end of the answer, so end of file is the
        // normal way out and other errors are failures.
        if (error == asio::error::eof)
            break;
        if (error)
            throw WhoisError("Connection to " + host + " failed: " + error.message());
    }
    socket.close(error);
    report("Finished");
}

}  // namespace

std::string QueryWhois(const std::string& host, const std::string& target,
                       const WhoisOptions& options, suite::CancelToken& cancel,
                       suite::ProgressSink& progress)
{
    // A fresh context per query: whatever a time-out or a cancel leaves pending is destroyed
    // with it.
    auto io = std::make_unique<asio::io_context>();
    std::string answer;
    std::exception_ptr failure;
    bool done = false;
    {
        asio::io_context& running = *io;
        const suite::CancelToken::ScopedWaker wake(cancel, [&running] { running.stop(); });
        // A cancel that came before the waker was there stopped nothing: seen here.
        if (cancel.IsCancelled())
            throw suite::OperationCancelled();
        // This only queues the coroutine. It runs inside the loop below, on this thread, so
        // `answer`, `failure` and `done` need no lock.
        asio::co_spawn(running, Exchange(host, target, options, progress, answer),
                       [&](std::exception_ptr e) {
                           failure = e;
                           done = true;
                       });
        // Fixed once for the whole query; a limit renewed at each step would let a slow server
        // stretch the wait.
        const auto deadline = std::chrono::steady_clock::now() + options.timeout;
        // Handles one event per turn. Zero means that the deadline passed or the context was
        // stopped, and `done` tells those cases from completion.
        while (!done && running.run_one_until(deadline) > 0) {
        }
    }
    if (!done) {
        // Destroying the context waits for a name look-up in progress, which nothing can
        // interrupt: let that wait happen away from the caller.
        std::thread([pending = std::move(io)] {}).detach();
        // Cancel and time-out both leave the query unfinished; the token tells them apart, and a
        // cancel takes precedence.
        if (cancel.IsCancelled())
            throw suite::OperationCancelled();
        throw WhoisError(QueryTimeoutText(host, options.timeout));
    }
    if (failure) {
        // Other standard exceptions are turned into WhoisError so that callers have one failure
        // type to handle.
        try {
            std::rethrow_exception(failure);
        } catch (const WhoisError&) {
            throw;
        } catch (const std::exception& other) {
            throw WhoisError(other.what());
        }
    }
    return answer;
}

}  // namespace vantel
