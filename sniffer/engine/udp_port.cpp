#include "udp_port.h"

#include "listener_thread.h"

#include <asio/error.hpp>
#include <asio/ip/udp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>

#include <vector>

using asio::ip::udp;

namespace {

constexpr auto kErrorPause = std::chrono::milliseconds(10);

}  // namespace

class UdpPort::Impl {
public:
    Impl(EventDispatcher& dispatcher, const UdpPortHandlers& handlers, const Options& options)
        : thread_(dispatcher),
          handlers_(handlers),
          socket_(thread_.Io()),
          pause_(thread_.Io()),
          buffer_(options.maxPacketSize > 0 ? static_cast<std::size_t>(options.maxPacketSize) : 16384)
    {
        const udp::endpoint endpoint(InterfaceAddress(options.localHost), static_cast<std::uint16_t>(options.localPort));
        std::error_code error;
        socket_.open(udp::v4(), error);
        if (!error && options.inBufferSize > 0)
            socket_.set_option(asio::socket_base::receive_buffer_size(options.inBufferSize), error);
        if (!error) socket_.bind(endpoint, error);
        if (error) throw ToListenerError(error);
        localPort_ = socket_.local_endpoint().port();
        Receive();
        thread_.Run();
    }

    ~Impl() { thread_.Stop(); }

    std::uint16_t LocalPort() const { return localPort_; }

    void Send(std::string bytes, const udp::endpoint& destination)
    {
        asio::post(thread_.Io(), [this, destination, bytes = std::make_shared<std::string>(std::move(bytes))] {
            socket_.async_send_to(asio::buffer(*bytes), destination, [this, bytes](std::error_code error, std::size_t) {
                if (error && error != asio::error::operation_aborted) ReportError(error);
            });
        });
    }

private:
    void Receive()
    {
        socket_.async_receive_from(asio::buffer(buffer_), sender_, [this](std::error_code error, std::size_t count) {
            if (error == asio::error::operation_aborted) return;
            if (error) {
                ReportError(error);
                pause_.expires_after(kErrorPause);
                pause_.async_wait([this](std::error_code waitError) {
                    if (!waitError) Receive();
                });
                return;
            }
            thread_.Deliver([this, event = UdpDataInEvent{std::string(buffer_.data(), count),
                                                          sender_.address().to_string(), sender_.port()}] {
                if (handlers_.onDataIn) handlers_.onDataIn(event);
            });
            Receive();
        });
    }

    void ReportError(const std::error_code& error)
    {
        thread_.Deliver([this, event = ListenerErrorEvent{error.value(), error.message()}] {
            if (handlers_.onError) handlers_.onError(event);
        });
    }

    ListenerThread thread_;
    const UdpPortHandlers& handlers_;
    udp::socket socket_;
    asio::steady_timer pause_;
    std::vector<char> buffer_;
    udp::endpoint sender_;
    std::uint16_t localPort_ = 0;
};

UdpPort::UdpPort(EventDispatcher& dispatcher, UdpPortHandlers handlers)
    : dispatcher_(dispatcher), handlers_(std::move(handlers))
{
}

UdpPort::~UdpPort() = default;

void UdpPort::Open(const Options& options)
{
    Close();
    impl_ = std::make_unique<Impl>(dispatcher_, handlers_, options);
}

void UdpPort::Close()
{
    impl_.reset();
}

std::uint16_t UdpPort::LocalPort() const
{
    return impl_ ? impl_->LocalPort() : 0;
}

void UdpPort::Send(std::string bytes, const std::string& address, std::uint16_t port)
{
    if (!impl_) throw ListenerError(0, "The UDP port is not active.");
    impl_->Send(std::move(bytes), udp::endpoint(PeerAddress(address), port));
}
