#include "mapper/transfer/transfer_session.h"

#include "mapper/transfer/frame_codec.h"
#include "mapper/transfer/transfer_constants.h"
#include "mapper/transfer/transfer_error.h"
#include "suite/progress.h"
#include "suite/regular_file.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <system_error>
#include <vector>

namespace vistrel {

namespace {

// Reads exactly `size` bytes; false when the file has fewer now or cannot be read.
bool ReadBlock(suite::OpenFile& file, char* block, std::size_t size)
{
    try {
        return file.ReadFully(block, size) == size;
    } catch (const std::system_error&) {
        return false;
    }
}

// Filled in by the completion handler of the one wait in flight, which holds it by shared
// pointer. After a cancel the io_context is never run again, so a pending receive never touches
// its buffer; its handler is destroyed with the io_context, never run.
struct Completion {
    asio::error_code error;
    std::size_t bytes = 0;
    bool done = false;
};

using CompletionPtr = std::shared_ptr<Completion>;

auto Complete(CompletionPtr completion)
{
    return [completion](const asio::error_code& error, std::size_t bytes = 0) {
        completion->error = error;
        completion->bytes = bytes;
        completion->done = true;
    };
}

void FailOn(const asio::error_code& error, const char* text)
{
    if (error) {
        throw TransferError(text);
    }
}

}  // namespace

TransferSession::TransferSession(suite::CancelToken& cancel)
    : cancel_(cancel), waker_(cancel, [this] { io_.stop(); })
{}

void TransferSession::RunUntil(const bool& done)
{
    while (!done) {
        // restart() comes before the look at the flag: a stop() issued after the look stays in
        // force for run_for(), and one issued before it is seen by the look.
        io_.restart();
        if (stopped_ || cancel_.IsCancelled()) {
            stopped_ = true;
            throw suite::OperationCancelled();
        }
        io_.run_for(WaitSlice);
    }
}

asio::ip::udp::socket TransferSession::OpenRequestPort(std::uint16_t port)
{
    asio::ip::udp::socket socket(io_);
    asio::error_code error;
    socket.open(asio::ip::udp::v4(), error);
    FailOn(error, transfer_text::CreateSocket);
    socket.set_option(asio::socket_base::reuse_address(true), error);
    FailOn(error, transfer_text::SetOption);
    socket.bind({asio::ip::address_v4::any(), port}, error);
    FailOn(error, transfer_text::Bind);
    socket.set_option(asio::socket_base::receive_buffer_size(UdpReceiveBufferSize), error);
    FailOn(error, transfer_text::SetOption);
    return socket;
}

asio::ip::address_v4 TransferSession::WaitForRequest(asio::ip::udp::socket& requests)
{
    std::array<char, DatagramReadSize> datagram{};
    asio::ip::udp::endpoint sender;
    for (;;) {
        auto completion = std::make_shared<Completion>();
        requests.async_receive_from(asio::buffer(datagram), sender, Complete(completion));
        RunUntil(completion->done);
        // Empty datagrams, failed reads and anything but the request are no errors.
        if (completion->error || completion->bytes == 0) {
            continue;
        }
        if (IsRequestDatagram({datagram.data(), completion->bytes}) && sender.address().is_v4()) {
            return sender.address().to_v4();
        }
    }
}

TransferSocket TransferSession::ConnectToDevice(const asio::ip::address_v4& device,
                                                std::uint16_t port)
{
    TransferSocket connection{asio::ip::tcp::socket(io_), device};
    asio::error_code error;
    connection.socket.open(asio::ip::tcp::v4(), error);
    FailOn(error, transfer_text::CreateSocket);
    auto completion = std::make_shared<Completion>();
    connection.socket.async_connect({device, port}, Complete(completion));
    RunUntil(completion->done);
    if (completion->error) {
        throw TransferError(transfer_text::Connect);
    }
    connection.socket.set_option(asio::socket_base::reuse_address(true), error);
    FailOn(error, transfer_text::SetOption);
    // Every frame leaves in whole writes; Nagle's algorithm would only hold the end of each
    // file back until the device acknowledges, a delay that adds up over many pictures.
    connection.socket.set_option(asio::ip::tcp::no_delay(true), error);
    FailOn(error, transfer_text::SetOption);
    connection.socket.non_blocking(true, error);
    FailOn(error, transfer_text::SetOption);
    return connection;
}

// Reads and writes are tried at once on the non-blocking socket and wait through the
// io_context only when the socket is not ready: a loopback or LAN transfer then costs no
// handler round trip per block, and a wait can still be cancelled.
void TransferSession::AwaitReady(TransferSocket& connection, asio::socket_base::wait_type what)
{
    auto completion = std::make_shared<Completion>();
    connection.socket.async_wait(what, Complete(completion));
    // A failed wait shows again, with its cause, in the read or write that follows.
    RunUntil(completion->done);
}

// Both buffers leave in one gather write where the socket takes them, so a frame's header and
// the start of its payload share a segment.
void TransferSession::WriteAll(TransferSocket& connection, asio::const_buffer first,
                               asio::const_buffer second)
{
    while (first.size() + second.size() > 0) {
        asio::error_code error;
        const std::array<asio::const_buffer, 2> parts{first, second};
        const std::size_t sent = connection.socket.write_some(parts, error);
        if (error == asio::error::would_block) {
            // A cancel here leaves the frame half sent; the connection is closed right after.
            AwaitReady(connection, asio::socket_base::wait_write);
            continue;
        }
        FailOn(error, transfer_text::Send);
        const std::size_t fromFirst = std::min(sent, first.size());
        first += fromFirst;
        second += sent - fromFirst;
    }
}

void TransferSession::ReadExactly(TransferSocket& connection, void* data, std::size_t size)
{
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        asio::error_code error;
        const std::size_t got = connection.socket.read_some(asio::buffer(bytes, size), error);
        if (error == asio::error::would_block) {
            AwaitReady(connection, asio::socket_base::wait_read);
            continue;
        }
        FailOn(error, error == asio::error::eof ? transfer_text::Closed : transfer_text::Receive);
        bytes += got;
        size -= got;
    }
}

std::uint64_t TransferSession::SendFileFrame(TransferSocket& connection, suite::OpenFile& file,
                                             const std::string& shownName)
{
    const std::uint64_t size = file.Size();
    if (size > std::numeric_limits<std::uint32_t>::max()) {
        throw TransferError(transfer_text::TooLarge + shownName);
    }

    const FrameHeader header = EncodeFrameLength(static_cast<std::uint32_t>(size));
    asio::const_buffer pendingHeader = asio::buffer(header);

    // Exactly the announced size goes out, so a file that grows meanwhile cannot break the
    // framing; one that shrinks or fails to read ends the exchange.
    std::vector<char> block(static_cast<std::size_t>(std::min<std::uint64_t>(size, FileBlockSize)));
    std::uint64_t remaining = size;
    do {
        if (cancel_.IsCancelled()) {
            stopped_ = true;
            throw suite::OperationCancelled();
        }
        const auto wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(remaining, FileBlockSize));
        if (!ReadBlock(file, block.data(), wanted)) {
            throw TransferError(transfer_text::CannotRead + shownName);
        }
        WriteAll(connection, pendingHeader, asio::buffer(block.data(), wanted));
        pendingHeader = {};
        remaining -= wanted;
    } while (remaining > 0);
    return size;
}

std::string TransferSession::ReceiveFrame(TransferSocket& connection)
{
    FrameHeader header{};
    ReadExactly(connection, header.data(), header.size());
    const std::uint32_t length = DecodeFrameLength(header);
    if (length > MaxDeviceFrameLength) {
        throw TransferError(transfer_text::NameTooLong);
    }
    std::string payload(length, '\0');
    ReadExactly(connection, payload.data(), payload.size());
    return payload;
}

}  // namespace vistrel
