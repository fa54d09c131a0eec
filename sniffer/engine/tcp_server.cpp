#include "sniffer/engine/tcp_server.h"

#include "sniffer/engine/listener_thread.h"
#include "sniffer/engine/peer_address.h"

#include <asio/error.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/v6_only.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include <deque>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vantel {

using asio::ip::tcp;

namespace {

constexpr auto AcceptRetryDelay = std::chrono::milliseconds(100);
// Accepting fails over and over while descriptors are short: the log hears of it at most this
// often, with the number of failures.
constexpr auto AcceptFailureReportInterval = std::chrono::seconds(1);
constexpr std::size_t MostQueuedBytes = 1024 * 1024;  // answers waiting for one slow peer

}  // namespace

class TcpServer::Impl {
public:
    class Connection;

    Impl(EventDispatcher& dispatcher, const TcpServerHandlers& handlers, const Options& options)
        : thread_(dispatcher),
          handlers_(handlers),
          acceptor_(thread_.Io()),
          retry_(thread_.Io()),
          readBuffer_(options.maxLineLength > 0 ? static_cast<std::size_t>(options.maxLineLength)
                                                : 16384)
    {
        tcp::endpoint endpoint(InterfaceAddress(options.localHost),
                               static_cast<std::uint16_t>(options.localPort));
        std::error_code error;
        acceptor_.open(endpoint.protocol(), error);
        if (error && BindsBothFamilies(endpoint.address())) {
            // A host without IPv6 listens on IPv4 only.
            endpoint = tcp::endpoint(asio::ip::address_v4::any(), endpoint.port());
            error.clear();
            acceptor_.open(endpoint.protocol(), error);
        }
        // Every interface means IPv4 too: the IPv6 wildcard takes both families.
        if (!error && BindsBothFamilies(endpoint.address()))
            acceptor_.set_option(asio::ip::v6_only(false), error);
        if (!error)
            acceptor_.set_option(tcp::acceptor::reuse_address(true), error);
        // Accepted sockets take their receive buffer from the listening socket.
        if (!error && options.inBufferSize > 0)
            acceptor_.set_option(asio::socket_base::receive_buffer_size(options.inBufferSize),
                                 error);
        if (!error)
            acceptor_.bind(endpoint, error);
        if (!error)
            acceptor_.listen(asio::socket_base::max_listen_connections, error);
        if (error)
            throw ToListenerError(error);
        localPort_ = acceptor_.local_endpoint().port();
        Accept();
        thread_.Run();
    }

    ~Impl()
    {
        thread_.Stop();
        connections_.clear();
    }

    std::uint16_t LocalPort() const { return localPort_; }

    void Send(std::uint16_t id, std::string bytes);

private:
    void Accept();
    void ReportAcceptFailure(const std::error_code& error);
    void Accepted(tcp::socket socket);
    bool AllocateId(std::uint16_t& id);
    void ReleaseId(std::uint16_t id);

    ListenerThread thread_;
    const TcpServerHandlers& handlers_;
    tcp::acceptor acceptor_;
    asio::steady_timer retry_;
    int unreportedAcceptFailures_ = 0;  // network thread only
    std::optional<std::chrono::steady_clock::time_point> lastAcceptFailureReport_;
    // One read buffer for every connection: reads happen one at a time on the network thread,
    // so a thousand idle connections do not each hold a buffer.
    std::vector<char> readBuffer_;
    std::uint16_t localPort_ = 0;
    std::unordered_map<std::uint16_t, std::shared_ptr<Connection>>
        connections_;  // network thread only

    // An id stays taken until the handlers have seen its disconnection, so a Send from a
    // handler never reaches a newer connection that reused the id.
    std::mutex idsMutex_;
    std::unordered_set<std::uint16_t> ids_;
    std::uint16_t nextId_ = 1;
};

class TcpServer::Impl::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(Impl& server, tcp::socket socket, std::uint16_t id, std::string address,
               std::uint16_t port)
        : server_(server),
          socket_(std::move(socket)),
          id_(id),
          address_(std::move(address)),
          port_(port)
    {
        std::error_code ignored;
        socket_.non_blocking(true, ignored);
    }

    void Read()
    {
        // A peer that sends without reading its answers must not pile them up without end:
        // reading waits until the queued answers have drained.
        if (queuedBytes_ > MostQueuedBytes) {
            readWaiting_ = true;
            return;
        }
        socket_.async_wait(
            tcp::socket::wait_read, [self = shared_from_this()](std::error_code error) {
                if (error) {
                    self->OnRead(error, 0);
                    return;
                }
                std::size_t count =
                    self->socket_.read_some(asio::buffer(self->server_.readBuffer_), error);
                if (error == asio::error::would_block || error == asio::error::try_again) {
                    self->Read();
                    return;
                }
                self->OnRead(error, count);
            });
    }

    void Write(std::string bytes)
    {
        if (finished_ || closeReason_)
            return;
        queuedBytes_ += bytes.size();
        writes_.push_back(std::move(bytes));
        if (writes_.size() == 1)
            WriteFront();
    }

private:
    void OnRead(const std::error_code& error, std::size_t count)
    {
        if (error) {
            if (error == asio::error::eof && !closeReason_) {
                // Answers queued before the peer's end still go out before the session ends.
                peerClosed_ = true;
                if (writes_.empty())
                    Finish();
                return;
            }
            if (!closeReason_)
                closeReason_ = error;
            Finish();
            return;
        }
        TcpDataInEvent event{id_, address_, port_, std::string(server_.readBuffer_.data(), count)};
        // The next read waits until the handler has run: a slow log holds the peer back through
        // TCP flow control instead of piling payloads up in memory.
        std::weak_ptr<Connection> weak = weak_from_this();
        asio::io_context& io = server_.thread_.Io();
        const TcpServerHandlers& handlers = server_.handlers_;
        server_.thread_.Deliver([&handlers, &io, weak, event = std::move(event)] {
            if (handlers.onDataIn)
                handlers.onDataIn(event);
            asio::post(io, [weak] {
                if (auto self = weak.lock())
                    self->Read();
            });
        });
    }

    void WriteFront()
    {
        asio::async_write(socket_, asio::buffer(writes_.front()),
                          [self = shared_from_this()](std::error_code error, std::size_t) {
                              if (error) {
                                  self->Fail(error);
                                  return;
                              }
                              self->queuedBytes_ -= self->writes_.front().size();
                              self->writes_.pop_front();
                              if (self->readWaiting_ && self->queuedBytes_ <= MostQueuedBytes) {
                                  self->readWaiting_ = false;
                                  self->Read();
                              }
                              if (!self->writes_.empty())
                                  self->WriteFront();
                              else if (self->peerClosed_)
                                  self->Finish();
                          });
    }

    void Fail(const std::error_code& error)
    {
        if (!closeReason_)
            closeReason_ = error;
        writes_.clear();
        queuedBytes_ = 0;
        std::error_code ignored;
        if (readWaiting_) {
            readWaiting_ = false;
            peerClosed_ = true;  // no read is pending to end the session: end it here
        }
        socket_.close(ignored);  // the pending read, if any, ends and finishes the session
        if (peerClosed_)
            Finish();
    }

    void Finish()
    {
        if (finished_)
            return;
        finished_ = true;
        writes_.clear();
        queuedBytes_ = 0;
        std::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);

        TcpConnectionEvent event{id_, address_, port_, 0, "OK"};
        if (closeReason_) {
            event.statusCode = closeReason_.value();
            event.description = closeReason_.message();
        }
        Impl& server = server_;
        server.thread_.Deliver([&server, event = std::move(event)] {
            server.ReleaseId(event.connectionId);
            if (server.handlers_.onDisconnected)
                server.handlers_.onDisconnected(event);
        });
        server.connections_.erase(id_);  // may destroy this connection: nothing after it
    }

    Impl& server_;
    tcp::socket socket_;
    std::uint16_t id_;
    std::string address_;
    std::uint16_t port_;
    std::deque<std::string> writes_;
    std::size_t queuedBytes_ = 0;
    bool readWaiting_ = false;
    std::error_code closeReason_;
    bool peerClosed_ = false;
    bool finished_ = false;
};

void TcpServer::Impl::Accept()
{
    acceptor_.async_accept([this](std::error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted)
            return;
        if (error) {
            // Out of descriptors and the like: the open connections go on being served, and
            // accepting is tried again shortly rather than in a busy loop.
            ReportAcceptFailure(error);
            retry_.expires_after(AcceptRetryDelay);
            retry_.async_wait([this](std::error_code waitError) {
                if (!waitError)
                    Accept();
            });
            return;
        }
        Accepted(std::move(socket));
        Accept();
    });
}

void TcpServer::Impl::ReportAcceptFailure(const std::error_code& error)
{
    ++unreportedAcceptFailures_;
    const auto now = std::chrono::steady_clock::now();
    if (lastAcceptFailureReport_ && now - *lastAcceptFailureReport_ < AcceptFailureReportInterval)
        return;
    const int count = std::exchange(unreportedAcceptFailures_, 0);
    lastAcceptFailureReport_ = now;
    std::string description = error.message();
    if (count > 1)
        description +=
            " (" + std::to_string(count) + " failed attempts to accept since the last report)";
    thread_.Deliver([this, event = ListenerErrorEvent{error.value(), std::move(description)}] {
        if (handlers_.onError)
            handlers_.onError(event);
    });
}

void TcpServer::Impl::Accepted(tcp::socket socket)
{
    std::error_code error;
    const tcp::endpoint remote = socket.remote_endpoint(error);
    if (error)
        return;  // the peer is already gone
    const std::string address = PeerAddressText(remote.address());

    thread_.Deliver([this, event = TcpConnectionRequestEvent{address, remote.port()}] {
        if (handlers_.onConnectionRequest)
            handlers_.onConnectionRequest(event);
    });

    std::uint16_t id = 0;
    if (!AllocateId(id))
        return;  // every id is taken: the connection is closed unannounced
    auto connection =
        std::make_shared<Connection>(*this, std::move(socket), id, address, remote.port());
    connections_.emplace(id, connection);
    thread_.Deliver([this, event = TcpConnectionEvent{id, address, remote.port(), 0, "OK"}] {
        if (handlers_.onConnected)
            handlers_.onConnected(event);
    });
    connection->Read();
}

bool TcpServer::Impl::AllocateId(std::uint16_t& id)
{
    std::lock_guard lock(idsMutex_);
    for (int tries = 0; tries < 65535; ++tries) {
        const std::uint16_t candidate = nextId_;
        nextId_ = nextId_ == 65535 ? 1 : static_cast<std::uint16_t>(nextId_ + 1);
        if (ids_.insert(candidate).second) {
            id = candidate;
            return true;
        }
    }
    return false;
}

void TcpServer::Impl::ReleaseId(std::uint16_t id)
{
    std::lock_guard lock(idsMutex_);
    ids_.erase(id);
}

void TcpServer::Impl::Send(std::uint16_t id, std::string bytes)
{
    {
        std::lock_guard lock(idsMutex_);
        if (!ids_.contains(id))
            throw ListenerError(0, "No connection with ID " + std::to_string(id) + ".");
    }
    if (bytes.empty())
        return;
    asio::post(thread_.Io(), [this, id, bytes = std::move(bytes)]() mutable {
        const auto found = connections_.find(id);
        if (found != connections_.end())
            found->second->Write(std::move(bytes));
    });
}

TcpServer::TcpServer(EventDispatcher& dispatcher, TcpServerHandlers handlers)
    : dispatcher_(dispatcher), handlers_(std::move(handlers))
{}

TcpServer::~TcpServer() = default;

void TcpServer::Open(const Options& options)
{
    Close();
    impl_ = std::make_unique<Impl>(dispatcher_, handlers_, options);
}

void TcpServer::Close()
{
    impl_.reset();
}

std::uint16_t TcpServer::LocalPort() const
{
    return impl_ ? impl_->LocalPort() : 0;
}

void TcpServer::Send(std::uint16_t connectionId, std::string bytes)
{
    if (!impl_)
        throw ListenerError(0, "The TCP server is not listening.");
    impl_->Send(connectionId, std::move(bytes));
}

}  // namespace vantel
