/*
 * Plays the receiving end of a project transfer: it asks by UDP, accepts the TCP connection made
 * in answer, stores the project file, then either fetches the pictures that file names or
 * misbehaves on purpose. RunHandheld fixes the order of the steps and DeviceSession owns the
 * connection. Network waits start an asynchronous operation and let RunUntil drive it on the
 * calling thread until its handler sets a flag, so the code reads like blocking calls. One
 * deadline is shared by all of them, and passing it raises DeviceError.
 */
#include "tools/mapper/handheld-sim/handheld_device.h"

#include "mapper/transfer/frame_codec.h"
#include "mapper/transfer/transfer_constants.h"
#include "tools/mapper/handheld-sim/project_pictures.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

namespace vistrel::handheld {
namespace {

using vistrel::DecodeFrameLength;
using vistrel::EncodeFrameLength;
using vistrel::EndText;
using vistrel::FrameHeader;
using vistrel::RequestText;

using Clock = std::chrono::steady_clock;

// One connection to Vistrel. Every wait is bounded by the run's deadline, so a Vistrel that
// stops answering makes the simulator fail instead of hang.
class DeviceSession {
public:
    // The deadline is fixed here, so the timeout covers the whole run and does not start afresh
    // with each wait. The options and the log are held by reference and must outlive the session.
    DeviceSession(const SimOptions& options, std::ostream& log)
        : options_(options), log_(log), deadline_(Clock::now() + options.timeout)
    {}

    void AwaitVistrel()
    {
        asio::ip::tcp::acceptor acceptor(io_);
        const asio::ip::tcp::endpoint local(asio::ip::address_v4::any(), options_.tcpPort);
        acceptor.open(local.protocol());
        // Allows the port to be bound again soon after an earlier run, while old connections on it
        // still linger in the system.
        acceptor.set_option(asio::socket_base::reuse_address(true));
        acceptor.bind(local);
        acceptor.listen();

        asio::ip::udp::socket udp(io_, asio::ip::udp::v4());
        // Without this option the system refuses to send to a broadcast address, which the target
        // may be.
        udp.set_option(asio::socket_base::broadcast(true));
        const asio::ip::udp::endpoint vistrel(asio::ip::make_address_v4(options_.to),
                                              options_.udpPort);

        bool accepted = false;
        asio::error_code acceptError;
        // One accept stays pending across all the repeated requests. The acceptor is already
        // listening before the first request leaves, so even an immediate answer finds an open
        // port.
        acceptor.async_accept(socket_, [&](const asio::error_code& error) {
            acceptError = error;
            accepted = true;
        });
        // Vistrel may not be listening yet: ask again each interval until it connects.
        while (!accepted) {
            udp.send_to(asio::buffer(RequestText.data(), RequestText.size()), vistrel);
            log_ << "request sent to " << vistrel << std::endl;
            // Waits one interval at most, cut short at the run's deadline; with 1 s and 60 s that
            // makes about sixty requests. The false says that an interval running out is no
            // failure, it only leads to the next request.
            RunUntil(accepted, std::min(deadline_, Clock::now() + options_.interval), false);
        }
        if (acceptError) {
            throw DeviceError("accepting Vistrel's connection failed: " + acceptError.message());
        }
        log_ << "connection from " << socket_.remote_endpoint().address() << std::endl;
    }

    /// Receives one frame into `file`; returns its length.
    std::uint64_t ReceiveFrameInto(const std::filesystem::path& file)
    {
        // The header is read before the file is opened, so a peer that hangs up at this point
        // leaves an existing file untouched.
        FrameHeader header{};
        if (Read(header.data(), header.size()) != header.size()) {
            throw DeviceError("Vistrel hung up instead of sending a file");
        }
        const std::uint32_t length = DecodeFrameLength(header);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (!out) {
            throw DeviceError("cannot write " + file.string());
        }
        std::vector<char> chunk(64 * 1024);
        // Works in pieces of at most 65536 bytes, so memory use does not follow the announced
        // length: 150000 bytes arrive as 65536, 65536 and 18928. A length of zero skips the loop
        // and leaves an empty file.
        for (std::uint32_t remaining = length; remaining > 0;) {
            const std::size_t wanted = std::min<std::size_t>(remaining, chunk.size());
            if (Read(chunk.data(), wanted) != wanted) {
                throw DeviceError("Vistrel hung up in the middle of " + file.filename().string());
            }
            out.write(chunk.data(), static_cast<std::streamsize>(wanted));
            remaining -= static_cast<std::uint32_t>(wanted);
        }
        // Writes in the loop are not checked one by one: a failed stream stays failed, and
        // flushing pushes out what is still buffered, so this one test covers them all.
        if (!out.flush()) {
            throw DeviceError("cannot write " + file.string());
        }
        return length;
    }

    // Header and payload leave in one write: two small writes would wait on each other's
    // acknowledgement (Nagle against delayed ACK), some 40 ms per request.
    void SendFrame(std::string_view payload)
    {
        const FrameHeader header = EncodeFrameLength(static_cast<std::uint32_t>(payload.size()));
        std::string frame(header.begin(), header.end());
        frame += payload;
        Write(frame.data(), frame.size());
    }

    // asio does not copy the data, so the caller's buffer must stay valid until the handler has
    // run; waiting here before returning ensures that.
    void Write(const void* data, std::size_t size)
    {
        bool done = false;
        asio::error_code writeError;
        asio::async_write(socket_, asio::buffer(data, size),
                          [&](const asio::error_code& error, std::size_t) {
                              writeError = error;
                              done = true;
                          });
        RunUntil(done, deadline_, true);
        if (writeError) {
            throw DeviceError("sending to Vistrel failed: " + writeError.message());
        }
    }

    /// After misbehaving: Vistrel must hang up without sending another byte.
    void ExpectHangUpWithoutData()
    {
        std::array<char, 4096> buffer{};
        // Read returns early only when the peer closes, so a clean hang-up gives 0 and a single
        // stray byte before it gives 1. A peer that merely stays connected ends in the timeout
        // error instead.
        const std::size_t got = Read(buffer.data(), buffer.size());
        if (got > 0) {
            throw DeviceError("Vistrel sent " + std::to_string(got) +
                              " more bytes instead of hanging up");
        }
        log_ << "Vistrel hung up without sending anything more" << std::endl;
    }

    void HangUp()
    {
        // Errors are dropped because the peer may have closed its side already.
        asio::error_code ignored;
        socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
    }

private:
    // Reads up to `size` bytes, fewer only when Vistrel hangs up.
    std::size_t Read(void* data, std::size_t size)
    {
        bool done = false;
        asio::error_code readError;
        std::size_t got = 0;
        // The handler writes to this function's locals. If RunUntil throws, the operation is still
        // pending, so the session must be given up and `io_` not run again.
        asio::async_read(socket_, asio::buffer(data, size),
                         [&](const asio::error_code& error, std::size_t n) {
                             readError = error;
                             got = n;
                             done = true;
                         });
        RunUntil(done, deadline_, true);
        // A close and a reset both count as hanging up and are reported through the byte count:
        // asking for 65536 and getting 1000 before the close returns 1000. Callers must compare
        // the count with what they asked for.
        if (readError && readError != asio::error::eof &&
            readError != asio::error::connection_reset) {
            throw DeviceError("receiving from Vistrel failed: " + readError.message());
        }
        return got;
    }

    void RunUntil(const bool& done, Clock::time_point until, bool failAtDeadline)
    {
        // An io_context that has run out of work counts as stopped, and later run calls return at
        // once. Without the restart, the second and later waits would spin without doing any work
        // until their time was up.
        io_.restart();
        while (!done && Clock::now() < until) {
            io_.run_one_until(until);
        }
        if (!done && failAtDeadline) {
            throw DeviceError("timed out waiting for Vistrel");
        }
        // Reached by the repeated request wait, where only the end of the whole run is an error.
        if (!done && Clock::now() >= deadline_) {
            throw DeviceError("Vistrel did not connect in time");
        }
    }

    const SimOptions& options_;
    std::ostream& log_;
    Clock::time_point deadline_;
    asio::io_context io_;
    asio::ip::tcp::socket socket_{io_};
};

// The folder part of a name is dropped: the device keeps everything in one folder.
std::filesystem::path StoredName(const std::filesystem::path& folder, const std::string& name)
{
    // "fondos/a.png" is stored as "a.png". A name ending in a slash has no file part, and "." or
    // ".." would mean a folder, so these are refused.
    const std::filesystem::path file = std::filesystem::path(name).filename();
    if (file.empty() || file == "." || file == "..") {
        throw DeviceError("the project names a picture that cannot be stored: \"" + name + "\"");
    }
    return folder / file;
}

void Misbehave(DeviceSession& session, const SimOptions& options, std::ostream& log)
{
    // Cases that break go on to the check that the peer hangs up. HangUp returns instead, since it
    // has closed the socket itself and nothing is left to read.
    switch (options.misbehaviour) {
        case Misbehaviour::HugeLength: {
            const FrameHeader header = EncodeFrameLength(0xFFFFFFFFu);
            session.Write(header.data(), header.size());
            log << "announced a frame of 4294967295 bytes" << std::endl;
            break;
        }
        case Misbehaviour::AskOutside:
            session.SendFrame(options.outsideName);
            log << "asked for \"" << options.outsideName << "\"" << std::endl;
            break;
        case Misbehaviour::HangUp: {
            // Announces 64 bytes but delivers only 4, so the close falls inside the payload.
            const FrameHeader header = EncodeFrameLength(64);
            session.Write(header.data(), header.size());
            session.Write("half", 4);
            session.HangUp();
            log << "hung up in the middle of a frame" << std::endl;
            return;
        }
        // Passes only if the peer gives up before this run's own deadline.
        case Misbehaviour::Silent:
            log << "saying nothing" << std::endl;
            break;
        case Misbehaviour::None:
            return;
    }
    session.ExpectHangUpWithoutData();
}

}  // namespace

void RunHandheld(const SimOptions& options, std::ostream& log)
{
    std::filesystem::create_directories(options.folder);
    DeviceSession session(options, log);
    session.AwaitVistrel();

    const std::filesystem::path projectFile = options.folder / "qrcd.xml";
    // The transfer itself happens inside this log statement, so the line cannot be dropped as mere
    // output. The file is closed on return, ready to be parsed for picture names.
    log << "received qrcd.xml (" << session.ReceiveFrameInto(projectFile) << " bytes)" << std::endl;
    if (options.misbehaviour != Misbehaviour::None) {
        Misbehave(session, options, log);
        return;
    }

    if (!options.noPictures) {
        for (const std::string& name : ProjectPictureNames(projectFile)) {
            // The name is checked before it is asked for. Each request is followed by its answer,
            // because a received frame holds only a length and bytes, nothing that says which
            // picture it is.
            const std::filesystem::path stored = StoredName(options.folder, name);
            session.SendFrame(name);
            log << "received " << name << " (" << session.ReceiveFrameInto(stored) << " bytes)"
                << std::endl;
        }
    }
    // Sent with --no-pictures as well; after it, one more byte from the peer fails the run.
    session.SendFrame(EndText);
    log << "sent " << EndText << std::endl;
    session.ExpectHangUpWithoutData();
}

}  // namespace vistrel::handheld
