// The ICMP listener with real echo requests to 127.0.0.1 from the test's own raw socket. Raw
// sockets need root (or CAP_NET_RAW); without it the test is skipped, saying why.

#include "sniffer/digest/md5_digest.h"
#include "sniffer/engine/hex_dump.h"
#include "sniffer/engine/icmp_port.h"
#include "tests/sniffer/engine/engine_fixture.h"
#include "tests/sniffer/engine/loopback.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <random>

namespace vantel {

namespace {

using Lines = std::vector<std::string>;

class IcmpListenerTest : public EngineTest {
protected:
    void SetUp() override
    {
        raw_ = Socket(::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP));
        if (raw_.get() < 0)
            GTEST_SKIP() << "raw ICMP sockets need root or CAP_NET_RAW; not permitted here";
        std::random_device random;
        marker_ = "vantel-icmp-" + std::to_string(random());
    }

    /// An echo request (type 8) to 127.0.0.1 whose data after the checksum is id, sequence, marker.
    std::string SendEchoRequest(std::uint16_t sequence)
    {
        std::string message = {8,
                               0,
                               0,
                               0,
                               0x12,
                               0x34,
                               static_cast<char>(sequence >> 8),
                               static_cast<char>(sequence & 0xFF)};
        message += marker_;
        const std::uint16_t checksum = IcmpChecksum(message);
        message[2] = static_cast<char>(checksum >> 8);
        message[3] = static_cast<char>(checksum & 0xFF);
        const sockaddr_in address = Loopback(0);
        EXPECT_EQ(::sendto(raw_.get(), message.data(), message.size(), 0,
                           reinterpret_cast<const sockaddr*>(&address), sizeof address),
                  static_cast<ssize_t>(message.size()));
        return message.substr(4);
    }

    /// Waits for an ICMP message of `type` whose data is `data` on the test's raw socket.
    bool ReceiveMessage(int type, const std::string& data)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        char block[65536];
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd entry{raw_.get(), POLLIN, 0};
            if (::poll(&entry, 1, 100) <= 0)
                continue;
            const ssize_t got = ::recv(raw_.get(), block, sizeof block, 0);
            if (got < 20)
                continue;
            const std::size_t header = (static_cast<unsigned char>(block[0]) & 0x0F) * 4u;
            if (static_cast<std::size_t>(got) < header + 4)
                continue;
            if (block[header] == type &&
                std::string(block + header + 4, static_cast<std::size_t>(got) - header - 4) == data)
                return true;
        }
        return false;
    }

    std::vector<std::vector<std::string>> OurBlocks(const std::string& description) const
    {
        std::vector<std::vector<std::string>> found;
        for (const auto& block :
             log.BlocksStartingWith("127.0.0.1 ICMP - " + description + " Length = "))
            if (block.size() > 3 && block[3].find(marker_.substr(0, 4)) != std::string::npos)
                found.push_back(block);
        return found;
    }

    Socket raw_;
    std::string marker_;
};

TEST_F(IcmpListenerTest, EchoRequestIsLoggedCapturedAndAnswered)
{
    TemporaryFolder folder;
    const std::string answer = "PRESET-" + std::to_string(std::random_device()());
    engine.Settings().saveCaptures = true;
    engine.Settings().captureFolder = folder.Setting();
    engine.Settings().onDataInData = {answer};
    engine.Settings().protocol = SnifferProtocol::ICMP;
    engine.Settings().interfaceAddress = "127.0.0.1";
    engine.Start();
    if (!view.startErrors.empty())
        GTEST_SKIP() << "the ICMP listener cannot open: " << view.startErrors[0];
    EXPECT_EQ(engine.State().listenerPanel, "ICMP Listening");
    EXPECT_EQ(engine.State().caption, "Vantel - ICMP Messages");

    const std::string data = SendEchoRequest(1);
    ASSERT_TRUE(RunUntil([&] { return !OurBlocks("Echo").empty(); }));

    Lines expected = {"127.0.0.1 ICMP - Echo Length = " + std::to_string(data.size()) + " bytes",
                      "MD5 = " + Md5OfBytes(data), "---- TS"};
    for (const std::string& row : DumpRows(data, 16384))
        expected.push_back(row);
    expected.insert(expected.end(), {"", "---- Data Sent"});
    for (const std::string& row : DumpRows(answer, 16384))
        expected.push_back(row);
    expected.push_back("");
    EXPECT_EQ(OurBlocks("Echo")[0], expected);

    // The answer went back to the source as an echo reply carrying the preset bytes.
    EXPECT_TRUE(ReceiveMessage(0, answer));
    // The listener does not log, and so never answers, its own answers coming back over loopback.
    RunUntil([] { return false; }, std::chrono::milliseconds(300));
    for (const auto& block : log.blocks)
        for (const std::string& line : block)
            EXPECT_NE(line, "MD5 = " + Md5OfBytes(answer));

    // The capture file holds the request's data; other ICMP traffic on loopback (the kernel's
    // echo reply, messages caused by other programs) may be around it.
    const std::string captured = ReadFile(folder.Path() / "127.0.0.1_ICMP");
    EXPECT_NE(captured.find(data), std::string::npos);
    EXPECT_EQ(engine.Addresses(), Lines{"127.0.0.1"});
}

TEST_F(IcmpListenerTest, EchoingAnEchoRequestMakesAWellFormedReply)
{
    engine.Settings().echoData = true;
    engine.Settings().protocol = SnifferProtocol::ICMP;
    engine.Settings().interfaceAddress = "127.0.0.1";
    engine.Start();
    if (!view.startErrors.empty())
        GTEST_SKIP() << "the ICMP listener cannot open: " << view.startErrors[0];

    const std::string data = SendEchoRequest(2);
    ASSERT_TRUE(RunUntil([&] { return !OurBlocks("Echo").empty(); }));
    EXPECT_EQ(OurBlocks("Echo")[0][4 + DumpRows(data, 16384).size()], "---- Echoed Data");
    EXPECT_TRUE(ReceiveMessage(0, data));
}

}  // namespace

}  // namespace vantel
