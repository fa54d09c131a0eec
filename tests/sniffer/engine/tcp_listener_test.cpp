// The TCP listener end to end: real connections on loopback, the log blocks of every event,
// the answers the peer receives and the capture files.

#include "sniffer/digest/md5_digest.h"
#include "sniffer/engine/hex_dump.h"
#include "tests/sniffer/engine/engine_fixture.h"
#include "tests/sniffer/engine/loopback.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <map>
#include <thread>

namespace vantel {

namespace {

using Lines = std::vector<std::string>;

// Joins the parts in the order given, and an empty part adds nothing. Expected log text can so mix
// literal lines with the rows DumpRows returns, whose number depends on the payload.
Lines Concat(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class TcpListenerTest : public EngineTest {
protected:
    // The text may be the event name alone. Blocks found for "TCP Data In" open with the peer
    // address, so a match is not tied to the first character of the block.
    std::size_t CountBlocks(const std::string& text) const
    {
        return log.BlocksStartingWith(text).size();
    }
};

// Payload sizes run from 1 byte for connection 0 to 37 * 39 + 1 = 1444 bytes for the last, 28900
// bytes in all. Every connection is open before the first byte is sent, so the sessions overlap.
TEST_F(TcpListenerTest, ManyConnectionsAtOnceWithDataAndDisconnects)
{
    TemporaryFolder folder;
    engine.Settings().saveCaptures = true;
    engine.Settings().captureFolder = folder.Setting();
    StartListening(SnifferProtocol::TCP);
    const std::uint16_t port = engine.ListeningPort();

    constexpr int Connections = 40;
    std::vector<Socket> clients;
    // The client port is the key because both the capture file name and the peer text in the log
    // carry it.
    std::map<std::uint16_t, std::string> sent;  // client port -> payload
    for (int i = 0; i < Connections; ++i)
        clients.push_back(ConnectTcp(port));
    for (int i = 0; i < Connections; ++i) {
        std::string payload;
        // The start value shifts with the connection number, and steps of 7 pass through all 256
        // byte values before repeating. Bytes filed under the wrong connection or out of order
        // therefore change the content, not just the length.
        for (int b = 0; b < 37 * i + 1; ++b)
            payload.push_back(static_cast<char>((b * 7 + i) & 0xFF));
        SendAll(clients[static_cast<std::size_t>(i)], payload);
        sent[LocalPortOf(clients[static_cast<std::size_t>(i)])] = payload;
    }
    std::size_t total = 0;
    for (const auto& [clientPort, payload] : sent)
        total += payload.size();
    // Waits on the capture files rather than on the log, since the number of data blocks is not
    // known beforehand. Closing starts only once all 28900 bytes are on disk.
    ASSERT_TRUE(RunUntil([&] {
        std::size_t captured = 0;
        for (const auto& [clientPort, payload] : sent) {
            std::error_code error;
            // The overload with an error code does not throw for a file that is not there yet. Its
            // return value is then the largest possible number, so it may enter the sum only when
            // there is no error.
            const auto size = std::filesystem::file_size(
                folder.Path() / ("127.0.0.1_TCP_" + std::to_string(clientPort)), error);
            if (!error)
                captured += size;
        }
        return captured == total;
    }));
    for (Socket& client : clients)
        client.Close();
    ASSERT_TRUE(RunUntil([&] { return CountBlocks("TCP Disconnected") == Connections; }));

    EXPECT_EQ(CountBlocks("TCP Connection Request"), static_cast<std::size_t>(Connections));
    // Only a lower bound holds: TCP keeps no message borders, so one payload can arrive in several
    // reads and count as several hits.
    EXPECT_GE(engine.HitCount(), Connections);
    // Addresses are counted without their ports, so forty peers on loopback are one address.
    EXPECT_EQ(engine.AddressCount(), 1);
    EXPECT_EQ(engine.Addresses(), Lines{"127.0.0.1"});
    EXPECT_EQ(view.hitsPanel, std::to_string(engine.HitCount()) + " Hits from 1 IPs");

    for (const auto& [clientPort, payload] : sent) {
        const std::string peer = "127.0.0.1 : " + std::to_string(clientPort);
        EXPECT_EQ(ReadFile(folder.Path() / ("127.0.0.1_TCP_" + std::to_string(clientPort))),
                  payload)
            << peer;

        // Connected, then its data, then disconnected, all under the same connection id.
        const auto connected = log.BlocksStartingWith(peer + " TCP Connected ID = ");
        const auto disconnected = log.BlocksStartingWith(peer + " TCP Disconnected ID = ");
        ASSERT_EQ(connected.size(), 1u) << peer;
        ASSERT_EQ(disconnected.size(), 1u) << peer;
        // The id is whatever follows the last space of the first line: "... ID = 12" gives "12".
        // It is read from the log because the order in which connections get their ids is not
        // fixed here.
        const std::string id = connected[0][0].substr(connected[0][0].rfind(' ') + 1);
        EXPECT_EQ(connected[0],
                  (Lines{peer + " TCP Connected ID = " + id, "---- TS", "Status Code: 0 OK", ""}));
        EXPECT_EQ(disconnected[0], (Lines{peer + " TCP Disconnected ID = " + id, "---- TS",
                                          "Status Code: 0 OK", ""}));

        // Positions count from 1, so 0 means that no such block was found. A missing data block
        // then fails the first comparison below, because connectedAt is at least 1.
        std::size_t order = 0, connectedAt = 0, dataAt = 0, disconnectedAt = 0;
        for (const auto& block : log.blocks) {
            ++order;
            // Searching backwards from position 0 tests for a prefix only. The space after the
            // port keeps port 5000 from matching the blocks of port 50001.
            if (block[0].rfind(peer + " TCP Connected", 0) == 0)
                connectedAt = order;
            // Only the first data block is kept, as a payload that was split leaves more than one.
            if (block[0].rfind(peer + " TCP Data In", 0) == 0 && dataAt == 0)
                dataAt = order;
            if (block[0].rfind(peer + " TCP Disconnected", 0) == 0)
                disconnectedAt = order;
        }
        EXPECT_LT(connectedAt, dataAt) << peer;
        EXPECT_LT(dataAt, disconnectedAt) << peer;
    }
}

TEST_F(TcpListenerTest, OnConnectDataThenEchoWithExactLog)
{
    // The length is given because the text holds a zero byte: without it the string would end
    // after the 7 bytes of "HELLO\r\n".
    const std::string greeting("HELLO\r\n\x00\xff", 9);
    engine.Settings().onConnectData = {greeting};
    engine.Settings().echoData = true;
    StartListening(SnifferProtocol::TCP);

    Socket client = ConnectTcp(engine.ListeningPort());
    const std::string peer = "127.0.0.1 : " + std::to_string(LocalPortOf(client));
    // The greeting is part of the connected block, so that block is awaited before the client
    // reads.
    ASSERT_TRUE(RunUntil([&] { return CountBlocks("TCP Connected") == 1; }));
    EXPECT_EQ(ReceiveExactly(client, greeting.size()), greeting);

    const std::string payload = "0123456789ABCDEFG";
    SendAll(client, payload);
    ASSERT_TRUE(RunUntil([&] { return CountBlocks("TCP Data In") == 1; }));
    EXPECT_EQ(ReceiveExactly(client, payload.size()), payload);
    client.Close();
    ASSERT_TRUE(RunUntil([&] { return CountBlocks("TCP Disconnected") == 1; }));

    const Lines expected = Concat({
        {"TCP Connection Request", "---- TS", ""},
        {peer + " TCP Connected ID = 1", "---- TS", "Status Code: 0 OK", "---- Data Sent"},
        DumpRows(greeting, 16384),
        {""},
        {peer + " TCP Data In Length 17 bytes", "MD5 = " + Md5OfBytes(payload), "---- TS"},
        DumpRows(payload, 16384),
        {"", "---- Echoed Data", ""},
        {peer + " TCP Disconnected ID = 1", "---- TS", "Status Code: 0 OK", ""},
    });
    // The whole log is compared, so an extra line or a changed order anywhere fails the test.
    EXPECT_EQ(log.Lines(), expected);
    // The payload is the one hit; the connection itself adds none.
    EXPECT_EQ(engine.HitCount(), 1);
    EXPECT_EQ(view.hitsPanel, "1 Hits from 1 IPs");
}

TEST_F(TcpListenerTest, PresetAnswerIsSentAndDumpedForEveryPayload)
{
    const std::string answer("OK\x01", 3);
    engine.Settings().onDataInData = {answer};
    // The expected rows below are built with this same size. Tests that leave the setting alone
    // pass 16384 to DumpRows.
    engine.Settings().bufferSize = 2048;
    StartListening(SnifferProtocol::TCP);

    Socket client = ConnectTcp(engine.ListeningPort());
    const std::string peer = "127.0.0.1 : " + std::to_string(LocalPortOf(client));
    SendAll(client, "ping");
    ASSERT_TRUE(RunUntil([&] { return CountBlocks("TCP Data In") == 1; }));
    EXPECT_EQ(ReceiveExactly(client, 3), answer);
    // Sent only after the first payload is in the log. Two writes in a row could arrive as one
    // read and leave a single block.
    SendAll(client, "again");
    ASSERT_TRUE(RunUntil([&] { return CountBlocks("TCP Data In") == 2; }));
    EXPECT_EQ(ReceiveExactly(client, 3), answer);

    const auto blocks = log.BlocksStartingWith(peer + " TCP Data In");
    EXPECT_EQ(
        blocks[0],
        Concat({{peer + " TCP Data In Length 4 bytes", "MD5 = " + Md5OfBytes("ping"), "---- TS"},
                DumpRows("ping", 2048),
                {"", "---- Data Sent"},
                DumpRows(answer, 2048),
                {""}}));
    EXPECT_EQ(blocks[1][0], peer + " TCP Data In Length 5 bytes");
    EXPECT_EQ(engine.HitCount(), 2);
    EXPECT_EQ(engine.AddressCount(), 1);
}

TEST_F(TcpListenerTest, HiddenConnectsSendNothingAndAddNoAddress)
{
    engine.Settings().showRequests = false;
    engine.Settings().showConnects = false;
    engine.Settings().showDisconnects = false;
    engine.Settings().onConnectData = {"never"};
    StartListening(SnifferProtocol::TCP);

    Socket client = ConnectTcp(engine.ListeningPort());
    // The condition is never true, so this runs the full 300 ms and gives unwanted events time to
    // show up. Its result says nothing and is ignored.
    RunUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_TRUE(log.blocks.empty());
    EXPECT_TRUE(engine.Addresses().empty());
    // An empty result after the timeout means that no byte came: hiding the connects also holds
    // back the on-connect data.
    EXPECT_EQ(ReceiveExactly(client, 1, std::chrono::milliseconds(200)), "");

    SendAll(client, "x");
    ASSERT_TRUE(RunUntil([&] { return CountBlocks("TCP Data In") == 1; }));
    // The address is listed with the first data, not with the hidden connection.
    EXPECT_EQ(engine.Addresses(), Lines{"127.0.0.1"});
    client.Close();
    RunUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(log.blocks.size(), 1u);  // the disconnection is not logged either
}

TEST_F(TcpListenerTest, CaptureFailureBecomesALogLineAndSkipsTheAnswer)
{
    TemporaryFolder folder;
    engine.Settings().saveCaptures = true;
    // The subfolder is never created, so opening a capture file in it fails.
    engine.Settings().captureFolder = (folder.Path() / "gone").string() + "/";
    engine.Settings().echoData = true;
    StartListening(SnifferProtocol::TCP);

    Socket client = ConnectTcp(engine.ListeningPort());
    const std::string peer = "127.0.0.1 : " + std::to_string(LocalPortOf(client));
    SendAll(client, "data");
    ASSERT_TRUE(RunUntil([&] { return CountBlocks("TCP Data In") == 1; }));

    const auto block = log.BlocksStartingWith("TCP Data In")[0];
    // The five lines are peer, MD5, time, one dump row and the error. The error takes the place of
    // the echo and the closing empty line.
    ASSERT_EQ(block.size(), 5u);
    EXPECT_EQ(block[0], peer + " TCP Data In Length 4 bytes");
    EXPECT_EQ(block[3], DumpRows("data", 16384)[0]);
    EXPECT_EQ(
        block[4].rfind(
            "Cannot write capture file \"" + folder.Path().string() + "/gone/127.0.0.1_TCP_", 0),
        0u)
        << block[4];
    EXPECT_EQ(ReceiveExactly(client, 1, std::chrono::milliseconds(300)), "");  // no echo
    // The payload counts as a hit although its capture failed.
    EXPECT_EQ(engine.HitCount(), 1);
}

TEST_F(TcpListenerTest, LargePayloadArrivesWholeInBufferSizedPieces)
{
    TemporaryFolder folder;
    engine.Settings().saveCaptures = true;
    engine.Settings().captureFolder = folder.Setting();
    engine.Settings().bufferSize = 1024;
    engine.Settings().echoData = true;
    StartListening(SnifferProtocol::TCP);

    Socket client = ConnectTcp(engine.ListeningPort());
    std::string payload;
    // The pattern repeats every 251 bytes, which does not divide 1024: a full piece starts 1024 %
    // 251 = 20 values after the one before it. Lost or swapped pieces thus show in the comparison.
    for (int i = 0; i < 300000; ++i)
        payload.push_back(static_cast<char>(i % 251));
    // Sending needs its own thread. The echo comes back while data still goes out, and if this
    // thread blocked in the send, nobody would read the echo or run the handlers.
    std::thread writer([&] {
        // An exception that leaves a thread function ends the whole program. A failed send shows
        // up below as an incomplete echo instead.
        try {
            SendAll(client, payload);
        } catch (const std::exception&) {
        }
    });
    std::string echoed;
    const bool whole = RunUntil(
        [&] {
            // The condition does the reading itself, in slices of 1 ms so that the handlers keep
            // running in between. It asks only for the bytes still missing.
            echoed += ReceiveExactly(client, payload.size() - echoed.size(),
                                     std::chrono::milliseconds(1));
            return echoed.size() == payload.size();
        },
        std::chrono::seconds(20));
    ::shutdown(client.get(), SHUT_WR);
    // The join comes before the assertion, which leaves the test on failure: destroying a thread
    // that is still joinable ends the program. The shutdown above lets a writer that is still
    // blocked return.
    writer.join();
    ASSERT_TRUE(whole) << echoed.size();
    EXPECT_EQ(echoed, payload);
    EXPECT_EQ(ReadFile(folder.Path() / ("127.0.0.1_TCP_" + std::to_string(LocalPortOf(client)))),
              payload);
    for (const auto& block : log.BlocksStartingWith("TCP Data In")) {
        // "Length " has 7 characters, and the conversion stops at the space after the digits:
        // "Length 1024 bytes" gives 1024.
        const std::size_t length = std::stoul(block[0].substr(block[0].find("Length ") + 7));
        EXPECT_LE(length, 1024u);
        EXPECT_EQ(block[3].substr(0, 3), "000");
    }
}

}  // namespace

}  // namespace vantel
