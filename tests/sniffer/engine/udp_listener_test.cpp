// The UDP listener end to end: datagrams (an empty one too), answers to the sender, captures.

#include "sniffer/digest/md5_digest.h"
#include "sniffer/engine/hex_dump.h"
#include "tests/sniffer/engine/engine_fixture.h"
#include "tests/sniffer/engine/loopback.h"

#include <gtest/gtest.h>

namespace vantel {

namespace {

using Lines = std::vector<std::string>;

class UdpListenerTest : public EngineTest {
protected:
    // "Length = " comes after the peer address in the first line of each datagram's block. The
    // count must match exactly: a wait for fewer blocks than are already logged ends only at the
    // timeout.
    bool RunUntilBlocks(std::size_t count)
    {
        return RunUntil([&] { return log.BlocksStartingWith("Length = ").size() == count; });
    }
};

TEST_F(UdpListenerTest, DatagramsIncludingAnEmptyOneAreLoggedEchoedAndCaptured)
{
    TemporaryFolder folder;
    engine.Settings().saveCaptures = true;
    engine.Settings().captureFolder = folder.Setting();
    engine.Settings().echoData = true;
    StartListening(SnifferProtocol::UDP);
    const std::uint16_t port = engine.ListeningPort();

    Socket first = UdpSocket();
    Socket second = UdpSocket();
    const std::string seventeen = "0123456789ABCDEFG";
    // All four go to one listening socket before the log is awaited, so the blocks can be checked
    // by index in the order sent.
    SendDatagram(first, port, "abc");
    SendDatagram(first, port, "");
    SendDatagram(first, port, seventeen);
    SendDatagram(second, port, "");
    ASSERT_TRUE(RunUntilBlocks(4));

    const std::string firstPeer = "127.0.0.1 : " + std::to_string(LocalPortOf(first));
    const std::string secondPeer = "127.0.0.1 : " + std::to_string(LocalPortOf(second));
    // An empty payload has no dump rows, so the empty line follows the time line directly. The
    // echo heading is still written.
    const Lines emptyBlock = {firstPeer + " Length = 0 bytes",
                              "MD5 = D41D8CD98F00B204E9800998ECF8427E",
                              "---- TS",
                              "",
                              "---- Echoed Data",
                              ""};
    const auto blocks = log.BlocksStartingWith("Length = ");
    EXPECT_EQ(blocks[0][0], firstPeer + " Length = 3 bytes");
    EXPECT_EQ(blocks[1], emptyBlock);
    Lines seventeenBlock = {firstPeer + " Length = 17 bytes", "MD5 = " + Md5OfBytes(seventeen),
                            "---- TS"};
    for (const std::string& row : DumpRows(seventeen, 16384))
        seventeenBlock.push_back(row);
    seventeenBlock.insert(seventeenBlock.end(), {"", "---- Echoed Data", ""});
    EXPECT_EQ(blocks[2], seventeenBlock);
    EXPECT_EQ(blocks[3][0], secondPeer + " Length = 0 bytes");

    // Every datagram, the empty ones too, goes back to its sender.
    bool received = false;
    EXPECT_EQ(ReceiveDatagram(first, received), "abc");
    EXPECT_EQ(ReceiveDatagram(first, received), "");
    // An empty string alone could also mean that nothing came; the flag tells an empty datagram
    // from a timeout.
    EXPECT_TRUE(received);
    EXPECT_EQ(ReceiveDatagram(first, received), seventeen);
    EXPECT_EQ(ReceiveDatagram(second, received), "");
    EXPECT_TRUE(received);

    // The file holds payloads back to back with nothing between them: 3 + 0 + 17 = 20 bytes.
    EXPECT_EQ(ReadFile(folder.Path() / ("127.0.0.1_UDP_" + std::to_string(LocalPortOf(first)))),
              "abc" + seventeen);
    // The second socket sent only an empty datagram, and that creates no capture file.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() /
                                         ("127.0.0.1_UDP_" + std::to_string(LocalPortOf(second)))));
    // Empty datagrams are hits as well. The two sockets differ only in their port, so they count
    // as one address.
    EXPECT_EQ(engine.HitCount(), 4);
    EXPECT_EQ(engine.AddressCount(), 1);
    EXPECT_EQ(view.hitsPanel, "4 Hits from 1 IPs");
}

TEST_F(UdpListenerTest, PresetAnswerGoesToTheSenderWithItsDump)
{
    // The escape \x03 ends before the r, which is no hex digit, so the text is 2 + 5 = 7 bytes
    // long.
    const std::string answer("\x02\x03reply", 7);
    engine.Settings().onDataInData = {answer};
    StartListening(SnifferProtocol::UDP);

    Socket client = UdpSocket();
    SendDatagram(client, engine.ListeningPort(), "question");
    ASSERT_TRUE(RunUntilBlocks(1));
    bool received = false;
    EXPECT_EQ(ReceiveDatagram(client, received), answer);

    Lines expected = {"127.0.0.1 : " + std::to_string(LocalPortOf(client)) + " Length = 8 bytes",
                      "MD5 = " + Md5OfBytes("question"), "---- TS"};
    for (const std::string& row : DumpRows("question", 16384))
        expected.push_back(row);
    // Unlike the echo heading, which an empty line follows, this one is followed at once by the
    // rows of the answer.
    expected.insert(expected.end(), {"", "---- Data Sent"});
    for (const std::string& row : DumpRows(answer, 16384))
        expected.push_back(row);
    expected.push_back("");
    EXPECT_EQ(log.Lines(), expected);
}

TEST_F(UdpListenerTest, CaptureFailureGoesToTheApplicationErrorBox)
{
    TemporaryFolder folder;
    engine.Settings().saveCaptures = true;
    // The subfolder does not exist, so the capture file cannot be opened.
    engine.Settings().captureFolder = (folder.Path() / "gone").string() + "/";
    StartListening(SnifferProtocol::UDP);

    Socket client = UdpSocket();
    SendDatagram(client, engine.ListeningPort(), "x");
    ASSERT_TRUE(RunUntilBlocks(1));
    // Here the error reaches the view and not the log, unlike the TCP listener, which writes it
    // into the data block.
    ASSERT_EQ(view.applicationErrors.size(), 1u);
    EXPECT_NE(view.applicationErrors[0].find("gone/127.0.0.1_UDP_"), std::string::npos);
    // The block is in the log up to the capture step; only its closing empty line is missing.
    EXPECT_EQ(log.Lines().back(), "");
    // The five lines are peer, MD5, time, one dump row and the empty line after the dump.
    EXPECT_EQ(log.Lines().size(), 5u);
    EXPECT_EQ(engine.Addresses(), Lines{"127.0.0.1"});
}

TEST_F(UdpListenerTest, OversizedDatagramIsCutToTheBufferSize)
{
    engine.Settings().bufferSize = 1024;
    StartListening(SnifferProtocol::UDP);
    Socket client = UdpSocket();
    // The system hands over a datagram in one read and drops what does not fit, so the other 1976
    // bytes do not turn up as a second block. The logged length is that of the part kept.
    SendDatagram(client, engine.ListeningPort(), std::string(3000, 'u'));
    ASSERT_TRUE(RunUntilBlocks(1));
    EXPECT_NE(log.blocks[0][0].find(" Length = 1024 bytes"), std::string::npos) << log.blocks[0][0];
}

// Builds its own engine instead of using the fixture, because the size of the dispatcher's queue
// is set when it is created.
TEST(UdpListenerBound, DatagramsBeyondTheQueueAreCountedAndCapturedInOrder)
{
    // A queue that holds a few datagrams, and handlers that do not run while they arrive: the
    // rest are left out of the log and counted there, yet each is a hit and reaches its
    // capture file in the order sent.
    QueuedDispatcher dispatcher(4 * 1024);
    RecordingLog log;
    RecordingView view;
    // The engine works with the three objects above, so it is declared after them and destroyed
    // first.
    SnifferEngine engine(dispatcher, log, view);
    TemporaryFolder folder;
    engine.Settings().protocol = SnifferProtocol::UDP;
    engine.Settings().port = 0;
    engine.Settings().interfaceAddress = "127.0.0.1";
    engine.Settings().saveCaptures = true;
    engine.Settings().captureFolder = folder.Setting();
    engine.Start();
    // A failed start is reported to the view, so it has to be looked for there.
    ASSERT_TRUE(view.startErrors.empty());

    Socket client = UdpSocket();
    // The payloads come to 40 * 1000 = 40000 bytes against a queue created with 4096, and the
    // dispatcher does not run until all are sent.
    constexpr int DatagramsSent = 40;
    constexpr std::size_t Size = 1000;
    std::string sent;
    for (int i = 0; i < DatagramsSent; ++i) {
        // Neighbouring datagrams carry different letters, so a swap changes the capture file. The
        // letters start again at A with datagram 26.
        const std::string datagram(Size, static_cast<char>('A' + i % 26));
        SendDatagram(client, engine.ListeningPort(), datagram);
        sent += datagram;
    }
    const auto handled = [&] {
        return log.BlocksStartingWith("Length = ").size();
    };
    const auto reported = [&] {
        return log.BlocksStartingWith("not logged: the log could not keep up");
    };
    // Losses may be reported in several blocks, so their counts are added up. The conversion reads
    // the number at the start of the line: "36 datagrams not logged..." gives 36.
    const auto notLogged = [&] {
        std::size_t total = 0;
        for (const auto& block : reported())
            total += std::stoul(block.front());
        return total;
    };
    // Each datagram must end up in exactly one of the two counts, for example 4 logged and 36
    // reported. If one were lost or counted twice, the sum would not settle at 40.
    ASSERT_TRUE(dispatcher.RunUntil(
        [&] { return handled() + notLogged() == static_cast<std::size_t>(DatagramsSent); },
        std::chrono::seconds(10)))
        << handled() << " handled, " << notLogged() << " counted as not logged";

    // Without this the test could pass with a queue that never filled.
    EXPECT_GT(notLogged(), 0U);
    for (const auto& block : reported()) {
        const std::string& count = block.front();
        // The line is rebuilt from its own number, so the whole text and the closing empty line
        // are checked without knowing the count.
        EXPECT_EQ(block, (Lines{std::to_string(std::stoul(count)) +
                                    " datagrams not logged: the log could not keep up",
                                ""}));
    }
    // Hits cover the datagrams left out of the log too.
    EXPECT_EQ(engine.HitCount(), DatagramsSent);
    EXPECT_EQ(view.hitsPanel, std::to_string(DatagramsSent) + " Hits from 1 IPs");
    EXPECT_EQ(engine.Addresses(), Lines{"127.0.0.1"});
    const std::string capture =
        ReadFile(folder.Path() / ("127.0.0.1_UDP_" + std::to_string(LocalPortOf(client))));
    EXPECT_EQ(capture.size(), DatagramsSent * Size);
    // Compared as a plain condition so that a failure does not print two strings of 40000 bytes.
    EXPECT_TRUE(capture == sent) << "the capture file holds the payloads out of order";
}

// A flood from one socket, far past what the queue holds while the handlers run: whatever the
// log keeps, every datagram is a hit and all its bytes are in the capture file.
TEST(UdpListenerBound, FloodPastTheQueueLosesNoHitAndNoCapturedByte)
{
    QueuedDispatcher dispatcher(16 * 1024);
    RecordingLog log;
    RecordingView view;
    SnifferEngine engine(dispatcher, log, view);
    TemporaryFolder folder;
    engine.Settings().protocol = SnifferProtocol::UDP;
    engine.Settings().port = 0;
    engine.Settings().interfaceAddress = "127.0.0.1";
    engine.Settings().saveCaptures = true;
    engine.Settings().captureFolder = folder.Setting();
    engine.Start();
    ASSERT_TRUE(view.startErrors.empty());

    // Bursts of 200, each several times what the queue holds, sent while no handler runs; then
    // the handlers catch up. A burst stays within the kernel's own queue for the socket, whose
    // overflow no program can count, so every datagram sent is received.
    Socket client = UdpSocket();
    constexpr int DatagramsSent = 20000;
    constexpr int Burst = 200;
    constexpr std::size_t Size = 20;
    // All payloads are alike, so this test checks amounts only; the order is covered by the test
    // above.
    const std::string datagram(Size, 'd');
    // The inner loop advances the counter. The total is a multiple of the burst, so the loop ends
    // at exactly 20000 after 100 bursts.
    for (int sent = 0; sent < DatagramsSent;) {
        for (int i = 0; i < Burst; ++i, ++sent)
            SendDatagram(client, engine.ListeningPort(), datagram);
        // The next burst waits until every datagram so far is a hit, which keeps bursts from
        // piling up in the kernel's queue.
        ASSERT_TRUE(dispatcher.RunUntil([&] { return engine.HitCount() == sent; },
                                        std::chrono::seconds(10)))
            << engine.HitCount() << " hits of " << sent << " sent";
    }
    const auto notLogged = [&] {
        std::size_t total = 0;
        for (const auto& block : log.BlocksStartingWith("not logged: the log could not keep up"))
            total += std::stoul(block.front());
        return total;
    };
    const auto handled = [&] {
        return log.BlocksStartingWith("Length = ").size();
    };
    EXPECT_GT(notLogged(), 0U);
    // The dispatcher does not run again after the last hit was counted, so by then the log and its
    // loss reports must already account for every datagram.
    EXPECT_EQ(handled() + notLogged(), static_cast<std::size_t>(DatagramsSent));
    // 20000 * 20 = 400000 bytes, those of the datagrams left out of the log included.
    EXPECT_EQ(std::filesystem::file_size(folder.Path() /
                                         ("127.0.0.1_UDP_" + std::to_string(LocalPortOf(client)))),
              DatagramsSent * Size);
}

}  // namespace

}  // namespace vantel
