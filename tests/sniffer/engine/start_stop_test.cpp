// Start and Stop: the caption, panel and menu the window shows, the failure texts, Clear All,
// and no event of a closed listener reaching the log.

#include "tests/sniffer/engine/engine_fixture.h"
#include "tests/sniffer/engine/loopback.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <thread>

namespace vantel {

namespace {

class StartStopTest : public EngineTest {};

// Follows one port through a TCP run and then a UDP run, checking after each step that caption,
// panel and menu change together.
TEST_F(StartStopTest, StartListensAndStopCloses)
{
    engine.Settings().port = FreeTcpPort();
    engine.Settings().interfaceAddress = "127.0.0.1";
    // Kept as text because each expected caption and panel is built from it, also after Stop.
    const std::string port = std::to_string(engine.Settings().port);
    engine.Start();
    ASSERT_TRUE(view.startErrors.empty());
    EXPECT_EQ(engine.State().caption, "Vantel - TCP Port " + port);
    EXPECT_EQ(engine.State().listenerPanel, "TCP Listening on Port " + port);
    EXPECT_FALSE(engine.State().startEnabled);
    EXPECT_TRUE(engine.State().stopEnabled);
    // The returned socket is dropped at once; only the fact that the connection is accepted
    // counts.
    EXPECT_NO_THROW(ConnectTcp(engine.ListeningPort()));

    engine.Stop();
    EXPECT_EQ(engine.State().caption, "Vantel");
    EXPECT_EQ(engine.State().listenerPanel, "TCP Port " + port + " Closed");
    EXPECT_TRUE(engine.State().startEnabled);
    EXPECT_FALSE(engine.State().stopEnabled);
    // State() is what the engine holds, while view.states is what it sent to the window. The last
    // one sent must match, or the window would show an old panel.
    EXPECT_EQ(view.states.back().listenerPanel, engine.State().listenerPanel);
    // A refused connection proves that the port was really closed and not just reported so.
    EXPECT_THROW(ConnectTcp(static_cast<std::uint16_t>(std::stoi(port))), std::runtime_error);

    engine.Settings().protocol = SnifferProtocol::UDP;
    engine.Start();
    EXPECT_EQ(engine.State().caption, "Vantel - UDP Port " + port);
    EXPECT_EQ(engine.State().listenerPanel, "UDP Listening on Port " + port);
    engine.Stop();
    EXPECT_EQ(engine.State().listenerPanel, "UDP Port " + port + " Closed");
}

// A failed Start leaves an error in the panel and Stop enabled, though nothing listens. Stop must
// then work without a listener and bring back the usual closed text and menu.
TEST_F(StartStopTest, PortInUseIsReportedAndStopRestores)
{
    for (const SnifferProtocol protocol : {SnifferProtocol::TCP, SnifferProtocol::UDP}) {
        const bool tcp = protocol == SnifferProtocol::TCP;
        // Occupies the port until the end of this round, so it is still taken while the engine
        // starts and stops.
        Socket holder(::socket(AF_INET, tcp ? SOCK_STREAM : SOCK_DGRAM, 0));
        const sockaddr_in address = Loopback(0);
        ASSERT_EQ(::bind(holder.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address),
                  0);
        if (tcp) {
            // Only the stream socket can listen; for UDP the bind alone takes the port.
            ASSERT_EQ(::listen(holder.get(), 1), 0);
        }
        const int port = LocalPortOf(holder);

        // The recorded errors outlive a round, and the check below expects exactly one.
        view.startErrors.clear();
        engine.Settings().protocol = protocol;
        engine.Settings().port = port;
        engine.Settings().interfaceAddress = "127.0.0.1";
        engine.Start();
        const std::string text = "Port " + std::to_string(port) + " already in use.";
        EXPECT_EQ(view.startErrors, std::vector<std::string>{text});
        EXPECT_EQ(engine.State().listenerPanel, text);
        EXPECT_EQ(engine.State().caption, "Vantel");
        // The menu reads as if listening, so Stop can bring everything back.
        EXPECT_FALSE(engine.State().startEnabled);
        EXPECT_TRUE(engine.State().stopEnabled);
        EXPECT_EQ(engine.ListeningPort(), 0);

        engine.Stop();
        EXPECT_TRUE(engine.State().startEnabled);
        EXPECT_FALSE(engine.State().stopEnabled);
        EXPECT_EQ(engine.State().listenerPanel,
                  std::string(tcp ? "TCP" : "UDP") + " Port " + std::to_string(port) + " Closed");
    }
}

// With port 0 the port cannot be the cause, so the failure comes from the address alone. The same
// text must reach both the error message and the panel, and Stop is enabled as for a port in use.
TEST_F(StartStopTest, OtherListenerFailureShowsItsMessage)
{
    engine.Settings().interfaceAddress = "not-an-address";
    engine.Settings().port = 0;
    engine.Start();
    ASSERT_EQ(view.startErrors.size(), 1u);
    EXPECT_EQ(view.startErrors[0], "Invalid interface address \"not-an-address\".");
    EXPECT_EQ(engine.State().listenerPanel, view.startErrors[0]);
    EXPECT_TRUE(engine.State().stopEnabled);
}

// Unlike a port in use, this refusal leaves Start enabled and Stop disabled. The limit of 65507
// bytes is the 65535 of an IPv4 packet less 20 for the IP header and 8 for the UDP header.
TEST_F(StartStopTest, UdpAnswersLargerThanADatagramAreRefusedAtStart)
{
    engine.Settings().protocol = SnifferProtocol::UDP;
    engine.Settings().interfaceAddress = "127.0.0.1";
    engine.Settings().port = 0;
    engine.Settings().onDataInData = {std::string(70000, 'a')};
    engine.Start();
    const std::string refusal =
        "The answer to data (70000 bytes) is larger than a UDP datagram "
        "can carry (65507 bytes). Shorten it or choose TCP.";
    EXPECT_EQ(view.startErrors, std::vector<std::string>{refusal});
    EXPECT_EQ(engine.State().caption, "Vantel");
    EXPECT_EQ(engine.State().listenerPanel, refusal);
    EXPECT_TRUE(engine.State().startEnabled) << "nothing listens";
    EXPECT_FALSE(engine.State().stopEnabled);

    // The largest answer a datagram carries, and any size over TCP, start as before.
    engine.Settings().onDataInData = {std::string(65507, 'a')};
    engine.Start();
    // The count is still 1 from the refusal above, so this Start added no error.
    EXPECT_EQ(view.startErrors.size(), 1u);
    EXPECT_TRUE(engine.State().stopEnabled);
    engine.Settings().protocol = SnifferProtocol::TCP;
    engine.Settings().onDataInData = {std::string(70000, 'a')};
    // Start is called with the UDP listener still up and no Stop between, so changing protocol
    // this way must work too. The 70000 bytes refused before are accepted, since TCP has no
    // datagram limit.
    engine.Start();
    EXPECT_EQ(view.startErrors.size(), 1u);
    engine.Stop();
}

// One datagram first fills the log, the address list and the counters, so that the checks after
// ClearAll cannot pass on something that was empty all along.
TEST_F(StartStopTest, StartAndClearAllEmptyLogAddressesAndCounters)
{
    StartListening(SnifferProtocol::UDP);
    Socket client = UdpSocket();
    SendDatagram(client, engine.ListeningPort(), "x");
    ASSERT_TRUE(RunUntil([&] { return engine.HitCount() == 1; }));
    ASSERT_EQ(view.addresses.size(), 1u);
    EXPECT_EQ(view.hitsPanel, "1 Hits from 1 IPs");

    // Compared as a difference, because the log may have been cleared before this point.
    const int clearsBefore = log.clears;
    engine.ClearAll();
    EXPECT_EQ(log.clears, clearsBefore + 1);
    EXPECT_TRUE(log.blocks.empty());
    EXPECT_TRUE(engine.Addresses().empty());
    EXPECT_TRUE(view.addresses.empty());
    EXPECT_EQ(engine.HitCount(), 0);
    EXPECT_EQ(engine.AddressCount(), 0);
    EXPECT_EQ(view.hitsPanel, "0 Hits from 0 IPs");

    // Still listening after Clear All; Start clears again.
    SendDatagram(client, engine.ListeningPort(), "y");
    // The counter went back to 0, so reaching 1 again shows that the second datagram arrived
    // through the listener that was never stopped.
    ASSERT_TRUE(RunUntil([&] { return engine.HitCount() == 1; }));
    engine.Start();
    EXPECT_TRUE(log.blocks.empty());
    EXPECT_EQ(engine.HitCount(), 0);
}

// The third call repeats the first address and must change neither list nor count. The list keeps
// the order of arrival, and adding addresses by hand leaves the hits at 0.
TEST_F(StartStopTest, AddAddressCountsEachAddressOnce)
{
    engine.AddAddress("10.0.0.1");
    engine.AddAddress("10.0.0.2");
    engine.AddAddress("10.0.0.1");
    EXPECT_EQ(engine.Addresses(), (std::vector<std::string>{"10.0.0.1", "10.0.0.2"}));
    EXPECT_EQ(engine.AddressCount(), 2);
    EXPECT_EQ(view.hitsPanel, "0 Hits from 2 IPs");
}

// Stop can come while an event from the network thread is still queued. Running the queue
// afterwards must drop that event, or a closed listener would still write to the log and raise the
// hit count.
TEST_F(StartStopTest, EventsOfAClosedListenerNeverReachTheLog)
{
    StartListening(SnifferProtocol::UDP);
    Socket client = UdpSocket();
    SendDatagram(client, engine.ListeningPort(), "late");
    // Give the network thread time to queue the datagram's event, but do not run it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    engine.Stop();
    dispatcher.RunPending();
    EXPECT_TRUE(log.blocks.empty());
    EXPECT_EQ(engine.HitCount(), 0);
}

}  // namespace

}  // namespace vantel
