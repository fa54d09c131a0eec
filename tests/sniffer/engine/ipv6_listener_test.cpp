// IPv6 beside IPv4: every interface means both families; IPv6 peers are logged with their address
// in brackets before the port, while IPv4 peers of the same listener read exactly as before.

#include "sniffer/digest/md5_digest.h"
#include "sniffer/engine/capture_file.h"
#include "sniffer/engine/peer_address.h"
#include "tests/sniffer/engine/engine_fixture.h"
#include "tests/sniffer/engine/loopback.h"

#include <gtest/gtest.h>

namespace vantel {

namespace {

using Lines = std::vector<std::string>;

// Fixture for tests in which peers of both families meet one listener. The engine's events run on
// the test's own thread, so after each action of a peer the test calls RunUntil to let the engine
// log it.
class Ipv6ListenerTest : public EngineTest {
protected:
    /// Listens on every interface, both families, on a free port.
    void StartOnEveryInterface(SnifferProtocol protocol)
    {
        engine.Settings().protocol = protocol;
        // Port 0 lets the system pick a free port; tests read the real one from ListeningPort()
        // after the start.
        engine.Settings().port = 0;
        engine.Settings().interfaceAddress = "";
        engine.Start();
        ASSERT_TRUE(view.startErrors.empty()) << view.startErrors.front();
    }
    // Counts over the whole log so far, so a wait for the second datagram or payload compares with
    // 2, not 1.
    std::size_t CountBlocks(const std::string& text) { return log.BlocksStartingWith(text).size(); }
};

// Joins fixed lines with the output of DumpRows, so that a whole block, or a whole log, can be
// compared in one step.
Lines Concat(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace

TEST(PeerAddress, ShownFormsOfAddresses)
{
    struct Case {
        const char* address;
        const char* shown;
        const char* beforePort;
        const char* captureName;
    };
    // An IPv4 address mapped into IPv6 is shown as plain IPv4, so a peer gets the same capture
    // name whichever kind of socket saw it. Other IPv6 addresses are shown in lower case with
    // zeros compressed: "2001:DB8:0:0::5" becomes "2001:db8::5", takes brackets before a port, and
    // turns into "2001_db8__5" in a file name.
    const Case cases[] = {
        {"10.0.0.7", "10.0.0.7", "10.0.0.7", "10.0.0.7_UDP_53"},
        {"::ffff:10.0.0.7", "10.0.0.7", "10.0.0.7", "10.0.0.7_UDP_53"},
        {"::1", "::1", "[::1]", "__1_UDP_53"},
        {"2001:DB8:0:0::5", "2001:db8::5", "[2001:db8::5]", "2001_db8__5_UDP_53"},
    };
    for (const Case& c : cases) {
        const std::string shown = PeerAddressText(asio::ip::make_address(c.address));
        // The shown text, not the address as first written, is the input of the two checks that
        // follow.
        EXPECT_EQ(shown, c.shown) << c.address;
        EXPECT_EQ(AddressBeforePort(shown), c.beforePort) << c.address;
        EXPECT_EQ(UdpCaptureName(shown, 53), c.captureName) << c.address;
    }
    // A link-local address keeps its interface, which no capture name may turn into a path.
    EXPECT_EQ(TcpCaptureName("fe80::1%eth0", 80), "fe80__1_eth0_TCP_80");
    EXPECT_EQ(IcmpCaptureName("../../etc/x"), ".._.._etc_x_ICMP");
}

TEST(PeerAddress, AnswersGoOutInTheSocketsFamily)
{
    // The flag tells whether the socket is an IPv6 one. Such a socket reaches an IPv4 peer only
    // through the mapped form, while an IPv4 socket takes the address as it is.
    EXPECT_EQ(PeerAddress("127.0.0.1", true).to_string(), "::ffff:127.0.0.1");
    EXPECT_EQ(PeerAddress("127.0.0.1", false).to_string(), "127.0.0.1");
    EXPECT_EQ(PeerAddress("::1", true).to_string(), "::1");
    // "::1" has no IPv4 form, so an IPv4 socket cannot answer it. Text that is no address at all
    // ends in the same exception type, so a caller has one type to catch.
    EXPECT_THROW(PeerAddress("::1", false), ListenerError);
    EXPECT_THROW(PeerAddress("not an address", true), ListenerError);
}

TEST_F(Ipv6ListenerTest, UdpOnEveryInterfaceTakesBothFamilies)
{
    TemporaryFolder folder;
    engine.Settings().saveCaptures = true;
    engine.Settings().captureFolder = folder.Setting();
    engine.Settings().echoData = true;
    StartOnEveryInterface(SnifferProtocol::UDP);
    const std::uint16_t port = engine.ListeningPort();

    Socket ipv6 = UdpSocketIpv6();
    Socket ipv4 = UdpSocket();
    SendDatagramIpv6(ipv6, port, "hello");
    // Waiting for the first block before the second datagram is sent fixes the order of the blocks
    // and of the addresses checked below.
    ASSERT_TRUE(RunUntil([&] { return CountBlocks("Length = ") == 1; }));
    SendDatagram(ipv4, port, "abc");
    ASSERT_TRUE(RunUntil([&] { return CountBlocks("Length = ") == 2; }));

    const std::string ipv6Port = std::to_string(LocalPortOf(ipv6));
    const std::string ipv4Port = std::to_string(LocalPortOf(ipv4));
    const auto blocks = log.BlocksStartingWith("Length = ");
    // The search text "Length = " stands in the middle of this header, after the peer and its
    // port. The echo adds only a heading and no second dump, since its bytes are those just shown.
    EXPECT_EQ(blocks[0], Concat({{"[::1] : " + ipv6Port + " Length = 5 bytes",
                                  "MD5 = " + Md5OfBytes("hello"), "---- TS"},
                                 DumpRows("hello", 16384),
                                 {"", "---- Echoed Data", ""}}));
    // The IPv4 peer's block is the one an IPv4-only listener writes, byte for byte.
    EXPECT_EQ(blocks[1],
              Concat({{"127.0.0.1 : " + ipv4Port + " Length = 3 bytes",
                       "MD5 = 900150983CD24FB0D6963F7D28E17F72", "---- TS"},
                      {"0000   61 62 63                                          abc      "
                       "       "},
                      {"", "---- Echoed Data", ""}}));

    // Both echoes reach their senders, the IPv4 one through the IPv6 socket.
    bool received = false;
    EXPECT_EQ(ReceiveDatagram(ipv6, received), "hello");
    EXPECT_EQ(ReceiveDatagram(ipv4, received), "abc");
    EXPECT_TRUE(received);

    // Addresses appear in the order of first contact and without brackets, which belong only
    // before a port.
    EXPECT_EQ(view.addresses, (Lines{"::1", "127.0.0.1"}));
    // The colons of "::1" become underscores, hence the name's start "__1".
    EXPECT_EQ(ReadFile(folder.Path() / ("__1_UDP_" + ipv6Port)), "hello");
    EXPECT_EQ(ReadFile(folder.Path() / ("127.0.0.1_UDP_" + ipv4Port)), "abc");
}

TEST_F(Ipv6ListenerTest, TcpOnEveryInterfaceLogsIpv6PeersInBrackets)
{
    engine.Settings().echoData = true;
    StartOnEveryInterface(SnifferProtocol::TCP);
    const std::uint16_t port = engine.ListeningPort();

    Socket ipv6 = ConnectTcpIpv6(port);
    const std::string peer = "[::1] : " + std::to_string(LocalPortOf(ipv6));
    ASSERT_TRUE(RunUntil([&] { return CountBlocks("TCP Connected") == 1; }));
    SendAll(ipv6, "ping");
    ASSERT_TRUE(RunUntil([&] { return CountBlocks("TCP Data In") == 1; }));
    EXPECT_EQ(ReceiveExactly(ipv6, 4), "ping");
    // The first connection is closed, and its end logged, before the second one opens. Otherwise
    // blocks of the two peers could mix and the log would have no fixed order to compare with.
    ipv6.Close();
    ASSERT_TRUE(RunUntil([&] { return CountBlocks("TCP Disconnected") == 1; }));

    Socket ipv4 = ConnectTcp(port);
    const std::string ipv4Peer = "127.0.0.1 : " + std::to_string(LocalPortOf(ipv4));
    SendAll(ipv4, "pong");
    // The block of "ping" still counts, so "pong" brings the total to 2.
    ASSERT_TRUE(RunUntil([&] { return CountBlocks("TCP Data In") == 2; }));
    EXPECT_EQ(ReceiveExactly(ipv4, 4), "pong");

    // The second connection gets ID 2 although the first has ended, so IDs are not reused here. It
    // is still open when the log is compared, which is why no disconnect block closes the list.
    const Lines expected = Concat({
        {"TCP Connection Request", "---- TS", ""},
        {peer + " TCP Connected ID = 1", "---- TS", "Status Code: 0 OK", ""},
        {peer + " TCP Data In Length 4 bytes", "MD5 = " + Md5OfBytes("ping"), "---- TS"},
        DumpRows("ping", 16384),
        {"", "---- Echoed Data", ""},
        {peer + " TCP Disconnected ID = 1", "---- TS", "Status Code: 0 OK", ""},
        {"TCP Connection Request", "---- TS", ""},
        {ipv4Peer + " TCP Connected ID = 2", "---- TS", "Status Code: 0 OK", ""},
        {ipv4Peer + " TCP Data In Length 4 bytes", "MD5 = " + Md5OfBytes("pong"), "---- TS"},
        DumpRows("pong", 16384),
        {"", "---- Echoed Data", ""},
    });
    // Compares the whole log, so an extra block anywhere, such as one written at the start, would
    // fail the test too.
    EXPECT_EQ(log.Lines(), expected);
    EXPECT_EQ(view.addresses, (Lines{"::1", "127.0.0.1"}));
}

TEST_F(Ipv6ListenerTest, AnIpv6InterfaceListensOnItAlone)
{
    engine.Settings().protocol = SnifferProtocol::UDP;
    engine.Settings().port = 0;
    engine.Settings().interfaceAddress = "::1";
    engine.Start();
    ASSERT_TRUE(view.startErrors.empty()) << view.startErrors.front();

    Socket ipv6 = UdpSocketIpv6();
    SendDatagramIpv6(ipv6, engine.ListeningPort(), "x");
    ASSERT_TRUE(RunUntil([&] { return CountBlocks("Length = ") == 1; }));
    // Reads the first block directly instead of searching for it, so the datagram must be the
    // first thing logged after the start.
    EXPECT_EQ(log.blocks[0][0],
              "[::1] : " + std::to_string(LocalPortOf(ipv6)) + " Length = 1 bytes");
}

TEST_F(Ipv6ListenerTest, IcmpRefusesAnIpv6Interface)
{
    engine.Settings().protocol = SnifferProtocol::ICMP;
    engine.Settings().interfaceAddress = "::1";
    engine.Start();
    // The refusal arrives through the view, not as an exception from Start(). Comparing with a
    // list of one also rules out a second error.
    EXPECT_EQ(view.startErrors, (Lines{"ICMP listens on IPv4 interfaces only: choose All "
                                       "interfaces or an IPv4 address."}));
}

}  // namespace vantel
