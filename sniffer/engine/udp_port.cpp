/*
 * Receives datagrams through a ListenerThread and passes each to the UDP handlers, while sends
 * leave by the same socket. UdpPort is a shell around an Impl that exists only while the port is
 * open: Open builds a fresh one, Close destroys it, and LocalPort and Send check impl_ first. All
 * setup happens in Impl's constructor, so a failure there leaves no Impl behind.
 */
#include "sniffer/engine/udp_port.h"

#include "sniffer/engine/datagram_socket.h"
#include "sniffer/engine/listener_thread.h"
#include "sniffer/engine/peer_address.h"

#include <asio/ip/udp.hpp>

namespace vantel {

using asio::ip::udp;

class UdpPort::Impl {
public:
    Impl(EventDispatcher& dispatcher, const UdpPortHandlers& handlers, const Options& options)
        : thread_(dispatcher),
          handlers_(handlers),
          socket_(
              thread_, handlers.onError,
              options.maxPacketSize > 0 ? static_cast<std::size_t>(options.maxPacketSize) : 16384)
    {
        socket_.Open(udp::endpoint(InterfaceAddress(options.localHost),
                                   static_cast<std::uint16_t>(options.localPort)),
                     options.inBufferSize);
        localPort_ = socket_.LocalPort();
        ipv6_ = socket_.IsIpv6();
        socket_.Receive([this](const char* data, std::size_t count, const udp::endpoint& sender) {
            std::string source = PeerAddressText(sender.address());
            // The event owns copies of the payload and sender text. The source is copied rather
            // than moved because the same call passes it again as an argument.
            thread_.DeliverDatagram(
                [this, event = UdpDataInEvent{std::string(data, count), source, sender.port()}] {
                    if (handlers_.onDataIn)
                        handlers_.onDataIn(event);
                },
                std::string_view(data, count), source, sender.port(),
                handlers_.onDatagramsNotLogged);
        });
        // Run comes last, once localPort_, ipv6_ and the receive callback are set.
        thread_.Run();
    }

    // The thread stops while socket_ and the other members the callback uses still exist; they are
    // destroyed after this body.
    ~Impl() { thread_.Stop(); }

    std::uint16_t LocalPort() const { return localPort_; }

    void Send(std::string bytes, const std::string& address, std::uint16_t port)
    {
        socket_.Send(std::move(bytes), udp::endpoint(PeerAddress(address, ipv6_), port));
    }

private:
    ListenerThread thread_;
    const UdpPortHandlers& handlers_;
    DatagramSocket<udp> socket_;
    std::uint16_t localPort_ = 0;
    bool ipv6_ = false;
};

UdpPort::UdpPort(EventDispatcher& dispatcher, UdpPortHandlers handlers)
    : dispatcher_(dispatcher), handlers_(std::move(handlers))
{}

UdpPort::~UdpPort() = default;

void UdpPort::Open(const Options& options)
{
    // Closing first keeps a reopening on the same port from colliding with the old socket, and
    // impl_ stays null if the constructor throws.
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
    if (!impl_)
        throw ListenerError(0, "The UDP port is not active.");
    impl_->Send(std::move(bytes), address, port);
}

}  // namespace vantel
