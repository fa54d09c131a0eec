#pragma once
// The socket of the UDP and ICMP listeners: bound to one local address, receiving datagrams
// one after another on the listener's network thread and sending them from there. A receive
// error other than closing is reported and reading resumes after a short pause, so a lasting
// error cannot spin.

#include "sniffer/engine/listener_thread.h"
#include "sniffer/engine/peer_address.h"

#include <sys/socket.h>
#include <unistd.h>

#include <asio/buffer.hpp>
#include <asio/error.hpp>
#include <asio/ip/v6_only.hpp>
#include <asio/post.hpp>
#include <asio/socket_base.hpp>
#include <asio/steady_timer.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vantel {

template <typename Protocol>
class DatagramSocket {
public:
    using Endpoint = typename Protocol::endpoint;
    /// Called on the network thread with the bytes of one datagram and its sender.
    using Receiver =
        std::function<void(const char* data, std::size_t count, const Endpoint& sender)>;

    DatagramSocket(ListenerThread& thread,
                   const std::function<void(const ListenerErrorEvent&)>& onError,
                   std::size_t bufferSize)
        : thread_(thread),
          onError_(onError),
          socket_(thread.Io()),
          pause_(thread.Io()),
          buffer_(bufferSize)
    {}

    /// Opens and binds the socket; throws ListenerError. Bound to every interface (the IPv6
    /// wildcard), the socket takes IPv4 as well, and a host without IPv6 listens on IPv4 only.
    void Open(const Endpoint& local, int inBufferSize)
    {
        Endpoint bound = local;
        std::error_code error;
        socket_.open(bound.protocol(), error);
        if (error && BindsBothFamilies(bound.address())) {
            bound = Endpoint(asio::ip::address_v4::any(), local.port());
            error.clear();
            socket_.open(bound.protocol(), error);
        }
        if (!error && BindsBothFamilies(bound.address()))
            socket_.set_option(asio::ip::v6_only(false), error);
        if (!error)
            SetBuffers(inBufferSize, error);
        if (!error)
            socket_.bind(bound, error);
        if (error)
            throw ToListenerError(error);
    }

    /// Takes over a socket opened and bound elsewhere (the descriptor, closed on failure too);
    /// throws ListenerError.
    void Adopt(const Protocol& protocol, int descriptor, int inBufferSize)
    {
        std::error_code error;
        socket_.assign(protocol, descriptor, error);
        if (error)
            ::close(descriptor);
        if (!error)
            SetBuffers(inBufferSize, error);
        if (error)
            throw ToListenerError(error);
    }

    std::uint16_t LocalPort() const { return socket_.local_endpoint().port(); }
    /// The socket's family: an IPv6 socket sends to IPv4 peers at their mapped addresses.
    bool IsIpv6() const { return socket_.local_endpoint().address().is_v6(); }

    /// Starts receiving; `received` is called for every datagram until the socket closes.
    void Receive(Receiver received)
    {
        received_ = std::move(received);
        ReceiveNext();
    }

    /// Queues one datagram; a failed send is reported as an error event. Any thread.
    void Send(std::string bytes, const Endpoint& destination)
    {
        asio::post(thread_.Io(), [this, destination,
                                  bytes = std::make_shared<std::string>(std::move(bytes))] {
            socket_.async_send_to(asio::buffer(*bytes), destination,
                                  [this, bytes](std::error_code error, std::size_t) {
                                      if (error && error != asio::error::operation_aborted)
                                          ReportError(error);
                                  });
        });
    }

private:
    void SetBuffers(int inBufferSize, std::error_code& error)
    {
        if (inBufferSize > 0)
            socket_.set_option(asio::socket_base::receive_buffer_size(inBufferSize), error);
        if (!error)
            EnlargeKernelQueue();
    }

    // A datagram that finds the kernel queue full is gone for good, and the log can fall behind a
    // burst for a moment. The buffer size setting bounds a payload, so the kernel queue is made
    // larger than it where the system allows: forced when privileged, else up to the system's cap.
    void EnlargeKernelQueue()
    {
        static constexpr int DatagramQueueBytes = 8 * 1024 * 1024;
        const int fd = socket_.native_handle();
        int current = 0;
        socklen_t length = sizeof current;
        if (::getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &current, &length) == 0 &&
            current >= DatagramQueueBytes)
            return;
        if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &DatagramQueueBytes,
                         sizeof DatagramQueueBytes) != 0)
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &DatagramQueueBytes,
                         sizeof DatagramQueueBytes);
    }

    void ReceiveNext()
    {
        socket_.async_receive_from(asio::buffer(buffer_), sender_,
                                   [this](std::error_code error, std::size_t count) {
                                       if (error == asio::error::operation_aborted)
                                           return;
                                       if (error) {
                                           ReportError(error);
                                           pause_.expires_after(std::chrono::milliseconds(10));
                                           pause_.async_wait([this](std::error_code waitError) {
                                               if (!waitError)
                                                   ReceiveNext();
                                           });
                                           return;
                                       }
                                       received_(buffer_.data(), count, sender_);
                                       ReceiveNext();
                                   });
    }

    void ReportError(const std::error_code& error) { thread_.DeliverError(onError_, error); }

    ListenerThread& thread_;
    const std::function<void(const ListenerErrorEvent&)>& onError_;
    typename Protocol::socket socket_;
    asio::steady_timer pause_;
    std::vector<char> buffer_;
    Endpoint sender_;
    Receiver received_;
};

}  // namespace vantel
