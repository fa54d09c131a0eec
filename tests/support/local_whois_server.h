#pragma once
// A WhoIs server on 127.0.0.1 (or another loopback address, ::1) with an ephemeral port, serving
// one connection on its own thread:
// it reads the query line, then answers and closes, never closes, or floods.

#include <asio.hpp>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class LocalWhoisServer {
public:
    enum class Behaviour { AnswerAndClose, NeverClose, Flood };

    explicit LocalWhoisServer(Behaviour behaviour, std::string answer = {},
                              const char* address = "127.0.0.1")
        : behaviour_(behaviour),
          answer_(std::move(answer)),
          acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::make_address(address), 0)),
          port_(acceptor_.local_endpoint().port())
    {
        asio::co_spawn(io_, Serve(), asio::detached);
        thread_ = std::thread([this] { io_.run(); });
    }
    ~LocalWhoisServer()
    {
        io_.stop();
        thread_.join();
    }
    LocalWhoisServer(const LocalWhoisServer&) = delete;
    LocalWhoisServer& operator=(const LocalWhoisServer&) = delete;

    unsigned short Port() const { return port_; }

    /// The bytes received up to and including the first CR LF.
    std::string Received()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(5), [this] { return queryRead_; });
        return received_;
    }

    /// Answer bytes written before the client went away (for the flood).
    std::size_t BytesSent()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(5), [this] { return finished_; });
        return sent_;
    }

private:
    asio::awaitable<void> Serve()
    {
        asio::ip::tcp::socket socket = co_await acceptor_.async_accept(asio::use_awaitable);
        std::string received;
        asio::error_code error;
        co_await asio::async_read_until(socket, asio::dynamic_buffer(received), "\r\n",
                                        asio::redirect_error(asio::use_awaitable, error));
        Record([&] {
            received_ = received;
            queryRead_ = true;
        });

        std::size_t sent = 0;
        if (behaviour_ == Behaviour::AnswerAndClose) {
            // In two parts with a pause, so the client must keep reading until the close.
            const std::size_t half = answer_.size() / 2;
            sent += co_await asio::async_write(socket, asio::buffer(answer_.data(), half),
                                               asio::use_awaitable);
            asio::steady_timer pause(socket.get_executor(), std::chrono::milliseconds(50));
            co_await pause.async_wait(asio::use_awaitable);
            sent += co_await asio::async_write(
                socket, asio::buffer(answer_.data() + half, answer_.size() - half),
                asio::use_awaitable);
        } else if (behaviour_ == Behaviour::NeverClose) {
            char byte = 0;  // returns when the client gives up and closes
            co_await socket.async_read_some(asio::buffer(&byte, 1),
                                            asio::redirect_error(asio::use_awaitable, error));
        } else {
            const std::string block(65536, 'x');
            while (!error)
                sent += co_await asio::async_write(
                    socket, asio::buffer(block), asio::redirect_error(asio::use_awaitable, error));
        }
        socket.close(error);
        Record([&] {
            sent_ = sent;
            finished_ = true;
        });
    }

    template <typename Change>
    void Record(Change change)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            change();
        }
        changed_.notify_all();
    }

    Behaviour behaviour_;
    std::string answer_;
    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_;
    unsigned short port_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string received_;
    bool queryRead_ = false;
    std::size_t sent_ = 0;
    bool finished_ = false;
};

/// A loopback port where nothing listens.
inline unsigned short ClosedLoopbackPort()
{
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(
        io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    return acceptor.local_endpoint().port();
}
