#include "transfer_session.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <memory>
#include <system_error>
#include <vector>

#include <asio/connect.hpp>
#include <asio/ip/udp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include "frame_codec.h"
#include "transfer_constants.h"
#include "transfer_error.h"

// Filled in by the completion handler of the one operation in flight. Handlers hold it by
// shared pointer. After a cancel the io_context is never run again, so an operation left
// pending never touches its buffer; its handler is destroyed with the io_context, never run.
namespace {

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

TransferSession::TransferSession(CancelToken& cancel)
    : cancel_(cancel), waker_(cancel, [this] { io_.stop(); })
{
}

bool TransferSession::RunUntil(const bool& done)
{
    while (!done) {
        // restart() comes before the look at the flag: a stop() issued after the look stays in
        // force for run_for(), and one issued before it is seen by the look.
        io_.restart();
        if (stopped_ || cancel_.IsCancelled()) {
            stopped_ = true;
            return false;
        }
        io_.run_for(WaitSlice);
    }
    return true;
}

void TransferSession::RunOrStop(const bool& done)
{
    if (!RunUntil(done)) {
        throw Stopped{};
    }
}

std::optional<asio::ip::address_v4> TransferSession::WaitForRequest(
    std::uint16_t port, const std::function<void()>& listening)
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
    if (listening) {
        listening();
    }

    std::array<char, DatagramReadSize> datagram{};
    asio::ip::udp::endpoint sender;
    for (;;) {
        auto completion = std::make_shared<Completion>();
        socket.async_receive_from(asio::buffer(datagram), sender, Complete(completion));
        if (!RunUntil(completion->done)) {
            return std::nullopt;
        }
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
    RunOrStop(completion->done);
    if (completion->error) {
        throw TransferError(transfer_text::Connect);
    }
    connection.socket.set_option(asio::socket_base::reuse_address(true), error);
    FailOn(error, transfer_text::SetOption);
    return connection;
}

void TransferSession::WriteAll(TransferSocket& connection, const void* data, std::size_t size)
{
    auto completion = std::make_shared<Completion>();
    asio::async_write(connection.socket, asio::buffer(data, size), Complete(completion));
    // A cancelled write leaves the frame half sent; the connection is closed right after.
    RunOrStop(completion->done);
    if (completion->error) {
        throw TransferError(transfer_text::Send);
    }
}

std::uint64_t TransferSession::SendFileFrame(TransferSocket& connection,
                                             const std::filesystem::path& file,
                                             const std::string& shownName)
{
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
    std::ifstream in(file, std::ios::binary);
    if (sizeError || !in) {
        throw TransferError(transfer_text::CannotOpen + shownName);
    }
    if (size > std::numeric_limits<std::uint32_t>::max()) {
        throw TransferError(transfer_text::TooLarge + shownName);
    }

    const FrameHeader header = EncodeFrameLength(static_cast<std::uint32_t>(size));
    WriteAll(connection, header.data(), header.size());

    // Exactly the announced size goes out, so a file that grows meanwhile cannot break the
    // framing; one that shrinks or fails to read ends the exchange.
    std::vector<char> block(FileBlockSize);
    std::uintmax_t remaining = size;
    while (remaining > 0) {
        const auto wanted = static_cast<std::streamsize>(std::min<std::uintmax_t>(remaining, FileBlockSize));
        in.read(block.data(), wanted);
        if (in.gcount() != wanted) {
            throw TransferError(transfer_text::CannotRead + shownName);
        }
        WriteAll(connection, block.data(), static_cast<std::size_t>(wanted));
        remaining -= static_cast<std::uintmax_t>(wanted);
    }
    return size;
}

std::string TransferSession::ReceiveFrame(TransferSocket& connection)
{
    auto receive = [&](void* data, std::size_t size) {
        auto completion = std::make_shared<Completion>();
        asio::async_read(connection.socket, asio::buffer(data, size), Complete(completion));
        RunOrStop(completion->done);
        if (completion->error == asio::error::eof) {
            throw TransferError(transfer_text::Closed);
        }
        if (completion->error) {
            throw TransferError(transfer_text::Receive);
        }
    };

    FrameHeader header{};
    receive(header.data(), header.size());
    const std::uint32_t length = DecodeFrameLength(header);
    if (length > MaxDeviceFrameLength) {
        throw TransferError(transfer_text::NameTooLong);
    }
    std::string payload(length, '\0');
    if (length > 0) {
        receive(payload.data(), payload.size());
    }
    return payload;
}
