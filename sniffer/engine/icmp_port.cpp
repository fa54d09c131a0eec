/*
 * Runs one raw ICMP socket on a ListenerThread. A received packet loses its IP header, is compared
 * with the messages recently sent from here and, if it is none of them, goes to the handlers
 * through the dispatcher. Outgoing messages are built and checksummed on the caller's thread, then
 * posted to the network thread, so the list of sent messages needs no lock. Send needs an earlier
 * Open, and Close destroys the Impl, which joins the network thread.
 */
#include "sniffer/engine/icmp_port.h"

#include "sniffer/engine/datagram_socket.h"
#include "sniffer/engine/listener_thread.h"
#include "sniffer/engine/peer_address.h"
#include "sniffer/engine/raw_icmp_socket.h"

#include <asio/ip/icmp.hpp>
#include <asio/post.hpp>

#include <algorithm>
#include <deque>
#include <vector>

namespace vantel {

using asio::ip::icmp;

namespace {

// The header length field has four bits and counts 4-byte words, so 15 * 4 = 60 bytes is its
// maximum.
constexpr std::size_t LargestIpHeader = 60;
constexpr std::size_t IcmpHeader = 4;  // type, code, checksum
constexpr std::size_t RememberedSends = 256;

}  // namespace

// Adds the message up as big-endian 16-bit words, folds the carries back in and inverts the
// result. The bytes 08 00 00 00 sum to 0x0800 and give 0xF7FF.
std::uint16_t IcmpChecksum(const std::string& message)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < message.size(); i += 2) {
        const auto high = static_cast<unsigned char>(message[i]);
        // An odd last byte counts as the high half of a word whose low half is zero.
        const auto low = i + 1 < message.size() ? static_cast<unsigned char>(message[i + 1]) : 0u;
        sum += (static_cast<std::uint32_t>(high) << 8) | low;
    }
    // One fold can carry again: 0x1FFFF becomes 0x10000, and the second pass makes it 1.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum & 0xFFFF);
}

class IcmpPort::Impl {
public:
    Impl(EventDispatcher& dispatcher, const IcmpPortHandlers& handlers, const Options& options)
        : thread_(dispatcher),
          handlers_(handlers),
          maxMessageSize_(options.maxMessageSize > 0
                              ? static_cast<std::size_t>(options.maxMessageSize)
                              : 16384),
          socket_(thread_, handlers.onError, LargestIpHeader + IcmpHeader + maxMessageSize_)
    {
        const asio::ip::address_v4 local = IcmpInterfaceAddress(options.localHost);
        socket_.Adopt(icmp::v4(),
                      OpenRawIcmpSocket(local.is_unspecified() ? "" : local.to_string()),
                      options.inBufferSize);
        socket_.Receive([this](const char* data, std::size_t count, const icmp::endpoint& sender) {
            Received(data, count, sender);
        });
        // Started last, so no handler runs before the socket is open and receiving.
        thread_.Run();
    }

    // The network thread must end first: its handlers use sent_ and socket_, which are destroyed
    // before thread_.
    ~Impl() { thread_.Stop(); }

    void Send(std::string message, const icmp::endpoint& destination)
    {
        asio::post(thread_.Io(), [this, destination, message = std::move(message)]() mutable {
            // The copy is taken before the send below moves the message out.
            sent_.push_back(message);
            if (sent_.size() > RememberedSends)
                sent_.pop_front();
            socket_.Send(std::move(message), destination);
        });
    }

private:
    // A raw IPv4 socket hands over the IP header too; the message starts after it.
    void Received(const char* data, std::size_t count, const icmp::endpoint& sender)
    {
        if (count < 20)
            return;
        // The low four bits count 4-byte words: a first byte of 0x45 gives 5 * 4 = 20.
        const std::size_t headerLength = (static_cast<unsigned char>(data[0]) & 0x0F) * 4u;
        if (headerLength < 20 || count < headerLength + IcmpHeader)
            return;
        const std::string message(data + headerLength, count - headerLength);

        // One remembered entry is used up per match, so a message sent twice is skipped twice.
        const auto own = std::find(sent_.begin(), sent_.end(), message);
        if (own != sent_.end()) {
            sent_.erase(own);
            return;
        }

        IcmpDataInEvent event;
        event.messageType = static_cast<std::uint8_t>(message[0]);
        event.messageCode = static_cast<std::uint8_t>(message[1]);
        event.checksum = static_cast<std::uint16_t>((static_cast<unsigned char>(message[2]) << 8) |
                                                    static_cast<unsigned char>(message[3]));
        event.messageData = message.substr(IcmpHeader, maxMessageSize_);
        event.sourceAddress = PeerAddressText(sender.address());
        // Copies, because the event is moved into the closure within the same call that takes
        // these.
        const std::string payload = event.messageData;
        const std::string source = event.sourceAddress;
        thread_.DeliverDatagram(
            [this, event = std::move(event)] {
                if (handlers_.onDataIn)
                    handlers_.onDataIn(event);
            },
            payload, source, 0, handlers_.onDatagramsNotLogged);
    }

    ListenerThread thread_;
    const IcmpPortHandlers& handlers_;
    std::size_t maxMessageSize_;
    DatagramSocket<icmp> socket_;
    std::deque<std::string> sent_;  // the port's own recent messages; network thread only
};

IcmpPort::IcmpPort(EventDispatcher& dispatcher, IcmpPortHandlers handlers)
    : dispatcher_(dispatcher), handlers_(std::move(handlers))
{}

IcmpPort::~IcmpPort() = default;

void IcmpPort::Open(const Options& options)
{
    // The old socket is gone before the new one opens; if that throws, the port stays inactive.
    Close();
    impl_ = std::make_unique<Impl>(dispatcher_, handlers_, options);
}

void IcmpPort::Close()
{
    impl_.reset();
}

void IcmpPort::Send(std::string bytes, const std::string& address, std::uint8_t type,
                    std::uint8_t code)
{
    if (!impl_)
        throw ListenerError(0, "The ICMP port is not active.");
    const icmp::endpoint destination(PeerAddress(address, false), 0);
    std::string message;
    message.reserve(IcmpHeader + bytes.size());
    message.push_back(static_cast<char>(type));
    message.push_back(static_cast<char>(code));
    // The checksum is computed with its own field zero, then stored there high byte first.
    message.append(2, '\0');
    message += bytes;
    const std::uint16_t checksum = IcmpChecksum(message);
    message[2] = static_cast<char>(checksum >> 8);
    message[3] = static_cast<char>(checksum & 0xFF);
    impl_->Send(std::move(message), destination);
}

}  // namespace vantel
