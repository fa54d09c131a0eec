// The byte-level exchange against a device scripted inside the test: which datagrams start a
// transfer, frames as they travel, the bound on the length a device announces, and the errors
// of the socket steps.

#include "mapper/transfer/frame_codec.h"
#include "mapper/transfer/transfer_constants.h"
#include "tests/mapper/transfer/transfer_test_support.h"

#include <optional>

#include <gtest/gtest.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

namespace vistrel::test {

namespace {

// A device whose every step the test writes out. Each wait is bounded so that a fault in the
// code under test fails the test instead of hanging it.
class ScriptedDevice {
public:
    // One number serves twice: as the TCP port this device listens on and as the UDP port its
    // requests are sent to.
    explicit ScriptedDevice(std::uint16_t port) : port_(port) {}

    // Has to run before the request datagram goes out, because Vistrel answers by connecting to
    // this port. From here on the system completes incoming connections by itself, so Accept may
    // be called later without losing one.
    void Listen()
    {
        acceptor_.open(asio::ip::tcp::v4());
        // Lets the bind succeed while closed connections of an earlier test still linger on the
        // port.
        acceptor_.set_option(asio::socket_base::reuse_address(true));
        acceptor_.bind({asio::ip::address_v4::loopback(), port_});
        acceptor_.listen();
    }

    void SendDatagram(std::string_view bytes)
    {
        asio::ip::udp::socket udp(io_, asio::ip::udp::v4());
        udp.send_to(asio::buffer(bytes.data(), bytes.size()),
                    {asio::ip::address_v4::loopback(), port_});
    }

    // False both for a failed accept and when nobody connects within the time Run allows.
    bool Accept()
    {
        bool done = false;
        asio::error_code error;
        acceptor_.async_accept(socket_, [&](const asio::error_code& e) {
            error = e;
            done = true;
        });
        return Run(done) && !error;
    }

    /// Reads exactly `size` bytes; fewer when Vistrel hangs up or nothing comes in time.
    std::string Read(std::size_t size)
    {
        std::string bytes(size, '\0');
        bool done = false;
        std::size_t got = 0;
        asio::async_read(socket_, asio::buffer(bytes), [&](const asio::error_code&, std::size_t n) {
            got = n;
            done = true;
        });
        Run(done);
        // The handler reports how many bytes came before an early end, so a hang-up after 3 of 10
        // bytes yields those 3 and no padding zeros.
        bytes.resize(got);
        return bytes;
    }

    // Reads the header first and then exactly as many bytes as it announces. The text for a
    // missing header keeps a lost connection from looking like a valid frame of length zero.
    std::string ReadFrame()
    {
        FrameHeader header{};
        const std::string raw = Read(header.size());
        if (raw.size() != header.size()) {
            return "(no frame)";
        }
        std::copy(raw.begin(), raw.end(), header.begin());
        return Read(DecodeFrameLength(header));
    }

    void Write(std::string_view bytes)
    {
        asio::write(socket_, asio::buffer(bytes.data(), bytes.size()));
    }

    void WriteFrame(std::string_view payload)
    {
        const FrameHeader header = EncodeFrameLength(static_cast<std::uint32_t>(payload.size()));
        Write({reinterpret_cast<const char*>(header.data()), header.size()});
        Write(payload);
    }

    /// True when Vistrel has closed the connection and sent nothing more.
    bool SeesHangUp() { return Read(1).empty(); }

private:
    // Drives the pending operation until its handler sets the flag, which is passed by reference
    // so that the loop sees the change, or until ten seconds have passed.
    bool Run(const bool& done)
    {
        // An io_context that has run out of work stays stopped. Without the restart, the second
        // wait on this device would run no handler at all.
        io_.restart();
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // One turn is not enough in general: a read of many bytes may pass through several
        // internal handlers before the final one runs.
        while (!done && std::chrono::steady_clock::now() < deadline) {
            io_.run_one_until(deadline);
        }
        return done;
    }

    std::uint16_t port_;
    // Declared before the acceptor and the socket because both are built on it and must be
    // destroyed before it.
    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_{io_};
    asio::ip::tcp::socket socket_{io_};
};

class DeviceRequests : public testing::Test {
protected:
    DeviceRequests()
        : project_(PictureSet{{"inicio.png", RandomBytes(20000, 9)}}),
          port_(FreePort()),
          device_(port_)
    {}

    // Listens first, so that the connection back finds an open port, and returns once the transfer
    // reports waiting; a datagram sent before its UDP socket is bound would be lost. Tests that
    // alter the project files do so before this call.
    void StartTransfer()
    {
        device_.Listen();
        transfer_.emplace(project_.Job(port_), cancel_, progress_);
        ASSERT_TRUE(progress_.WaitFor(transfer_text::Waiting));
    }

    void ConnectWithRequest()
    {
        device_.SendDatagram(RequestText);
        ASSERT_TRUE(device_.Accept());
    }

    TransferSummary Summary() { return transfer_->Summary(); }

    ScratchProject project_;
    // Stands before device_, which is constructed from it.
    std::uint16_t port_;
    ScriptedDevice device_;
    suite::CancelToken cancel_;
    ProgressLog progress_;
    // Declared last and so destroyed first, while the token, the log and the project it was
    // started with still exist. It is optional so that a test can prepare files before the
    // transfer starts.
    std::optional<RunningTransfer> transfer_;
};

TEST_F(DeviceRequests, OnlyTheRequestTextUpToAZeroByteStartsTheTransfer)
{
    StartTransfer();
    using namespace std::string_view_literals;
    // Wrong case, an extra character, an empty datagram and other text. None may start the
    // transfer or end the waiting, since the valid request below is sent to the same transfer.
    for (const std::string_view ignored : {"<getproyecto>"sv, "<GETPROYECTO>x"sv, ""sv, "hola"sv}) {
        device_.SendDatagram(ignored);
    }
    EXPECT_FALSE(progress_.WaitFor(transfer_text::Transferring, 500ms));

    // The sv suffix keeps all 20 bytes: the 13 of the request, the zero and the six after it. A
    // plain literal would end at the zero, and the tail would never be sent.
    device_.SendDatagram("<GETPROYECTO>\0basura"sv);
    ASSERT_TRUE(device_.Accept());
    EXPECT_EQ(device_.ReadFrame(), ReadBytes(project_.ProjectFile()));
    device_.WriteFrame(EndText);
    EXPECT_NO_THROW(Summary());
    EXPECT_TRUE(device_.SeesHangUp());
}

TEST_F(DeviceRequests, PictureRequestSplitIntoSingleBytesIsAnswered)
{
    StartTransfer();
    ConnectWithRequest();
    // Takes the project file, which is sent first, off the stream; otherwise the next ReadFrame
    // would return it in place of the picture.
    device_.ReadFrame();
    // 10 is the length of inicio.png. With the four header bytes, 14 single writes follow, and the
    // pauses make it likely that even the header arrives in pieces.
    const FrameHeader header = EncodeFrameLength(10);
    std::string frame(header.begin(), header.end());
    frame += "inicio.png";
    for (const char byte : frame) {
        device_.Write({&byte, 1});
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(device_.ReadFrame() == project_.Pictures().at("inicio.png"));
    device_.WriteFrame(EndText);
    EXPECT_NO_THROW(Summary());
}

TEST_F(DeviceRequests, EmptyProjectFileGoesAsAZeroLengthFrame)
{
    WriteBytes(project_.ProjectFile(), "");
    StartTransfer();
    ConnectWithRequest();
    // A length of zero is still announced with four zero bytes, and the connection stays open for
    // the frame that ends the transfer.
    EXPECT_EQ(device_.Read(4), std::string(4, '\0'));
    device_.WriteFrame(EndText);
    EXPECT_NO_THROW(Summary());
    EXPECT_TRUE(device_.SeesHangUp());
}

TEST_F(DeviceRequests, AnnouncedLengthIsBoundedBeforeAnythingIsReserved)
{
    StartTransfer();
    ConnectWithRequest();
    device_.ReadFrame();
    // The longest allowed announcement is read as a name (and refused as no picture) ...
    const std::string longest(MaxDeviceFrameLength, 'a');
    device_.WriteFrame(longest);
    EXPECT_EQ(transfer_->Error(), "no pude abrir el archivo " + longest);
    EXPECT_TRUE(device_.SeesHangUp());
}

TEST_F(DeviceRequests, OneByteMoreThanTheBoundIsRefusedUnread)
{
    StartTransfer();
    ConnectWithRequest();
    device_.ReadFrame();
    // Just the header is sent, so the refusal has to follow from the announced length alone. A
    // transfer that waited for the name first would get nothing more.
    const FrameHeader header = EncodeFrameLength(MaxDeviceFrameLength + 1);
    device_.Write({reinterpret_cast<const char*>(header.data()), header.size()});
    EXPECT_EQ(transfer_->Error(), "nombre demasiado largo");
    EXPECT_TRUE(device_.SeesHangUp());
}

TEST_F(DeviceRequests, MissingProjectFileIsRefusedWithItsName)
{
    // The transfer still starts and reports waiting without the file; the error comes after the
    // device has asked for it.
    std::filesystem::remove(project_.ProjectFile());
    StartTransfer();
    ConnectWithRequest();
    EXPECT_EQ(transfer_->Error(), "no pude abrir el archivo " + project_.ProjectFile().string());
    EXPECT_TRUE(device_.SeesHangUp());
}

TEST_F(DeviceRequests, CancelWhileASendIsBlockedOnADeviceThatDoesNotReadEndsPromptly)
{
    // Far more than the socket buffers of both ends hold.
    WriteBytes(project_.ProjectFile(), std::string(64 * 1024 * 1024, 'x'));
    const int descriptorsBefore = OpenDescriptorCount();
    StartTransfer();
    ConnectWithRequest();
    std::this_thread::sleep_for(500ms);
    // Still running after half a second in which the device read nothing, so the send is blocked
    // and not finished.
    ASSERT_FALSE(transfer_->EndsWithin(0ms));

    ASSERT_TRUE(StopsPromptlyOnCancel(cancel_, *transfer_));
    // Vistrel's sockets are closed; the device's listening and accepted sockets remain.
    EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore + 2);
}

TEST_F(DeviceRequests, DeviceNotAcceptingTheConnectionGivesConnectError)
{
    // Started by hand because StartTransfer would open the TCP port that has to stay closed here.
    transfer_.emplace(project_.Job(port_), cancel_, progress_);
    ASSERT_TRUE(progress_.WaitFor(transfer_text::Waiting));
    device_.SendDatagram(RequestText);  // and nobody listens on the TCP port
    EXPECT_EQ(transfer_->Error(), "connect socket");
}

TEST_F(DeviceRequests, TakenUdpPortGivesBindError)
{
    asio::io_context io;
    asio::ip::udp::socket holder(io, {asio::ip::address_v4::any(), port_});  // no address reuse
    // Counted after the holder has opened its socket, so only what the failed transfer leaves open
    // could change the number.
    const int descriptorsBefore = OpenDescriptorCount();
    transfer_.emplace(project_.Job(port_), cancel_, progress_);
    EXPECT_EQ(transfer_->Error(), "bind");
    EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore);
}

}  // namespace

namespace {

TEST_F(DeviceRequests, PictureThatIsALinkOutOfTheFolderIsNotSent)
{
    // A page picture replaced by a link to a secret beside the project folder.
    WriteBytes(project_.Root() / "secreto-fuera.txt", "la clave del alarma");
    // The picture has to go first, since a link cannot be created under a name that exists.
    std::filesystem::remove(project_.Folder() / "inicio.png");
    std::filesystem::create_symlink(project_.Root() / "secreto-fuera.txt",
                                    project_.Folder() / "inicio.png");
    StartTransfer();
    ConnectWithRequest();
    device_.ReadFrame();
    device_.WriteFrame("inicio.png");
    EXPECT_EQ(transfer_->Error(), "no pude abrir el archivo inicio.png");
    EXPECT_TRUE(device_.SeesHangUp()) << "not one byte of the secret";
}

TEST_F(DeviceRequests, ControlCharactersOfARequestedNameAreShownEscaped)
{
    StartTransfer();
    ConnectWithRequest();
    device_.ReadFrame();
    // Shown raw, the escape and bell characters would steer a terminal instead of appearing in the
    // message. Each control character becomes \x and two hex digits, so \r\n turns into \x0d\x0a,
    // while the printable characters between them stay as they are.
    device_.WriteFrame("\x1b]0;propio\x07\r\n.png");
    EXPECT_EQ(transfer_->Error(), "no pude abrir el archivo \\x1b]0;propio\\x07\\x0d\\x0a.png");
}

}  // namespace

}  // namespace vistrel::test
