// The TCP listener on its own: queued writes keep their order, a reset ends the session with
// its error, and sending to a connection that is not there is refused.

#include "sniffer/engine/tcp_server.h"
#include "sniffer/engine/event_dispatcher.h"
#include "tests/sniffer/engine/loopback.h"

#include <sys/socket.h>

#include <cerrno>
#include <set>

#include <gtest/gtest.h>

namespace vantel {

namespace {

// Runs a TcpServer without the engine. The handlers only record what they are given, and they run
// when a test calls RunUntil.
class TcpServerTest : public ::testing::Test {
protected:
    // The handlers are given by position, and the first and the last are left empty. Data of all
    // connections goes into one string, so only tests with a single sender can compare it.
    TcpServerTest()
        : server(dispatcher, TcpServerHandlers{
                                 nullptr,
                                 [this](const TcpConnectionEvent& e) { connected.push_back(e); },
                                 [this](const TcpDataInEvent& e) { received += e.text; },
                                 [this](const TcpConnectionEvent& e) { disconnected.push_back(e); },
                                 nullptr,
                             })
    {
        // Port 0 lets the system pick a free port, which the tests then read from LocalPort().
        server.Open({"127.0.0.1", 0, 4096, 0});
    }

    bool RunUntil(const std::function<bool()>& done)
    {
        return dispatcher.RunUntil(done, std::chrono::seconds(10));
    }

    // The order of these members matters: the server is declared last, so it is built after
    // everything its handlers write to and destroyed before it.
    QueuedDispatcher dispatcher;
    std::vector<TcpConnectionEvent> connected;
    std::vector<TcpConnectionEvent> disconnected;
    std::string received;
    TcpServer server;
};

TEST_F(TcpServerTest, ManySendsArriveWholeAndInOrder)
{
    Socket client = ConnectTcp(server.LocalPort());
    ASSERT_TRUE(RunUntil([&] { return connected.size() == 1; }));
    std::string expected;
    // Chunk 301 is "301:x;". The numbers and changing lengths make any swap or gap visible, and
    // the 2000 chunks add up to 299890 bytes sent before the client reads any.
    for (int i = 0; i < 2000; ++i) {
        std::string chunk =
            std::to_string(i) + ":" + std::string(static_cast<std::size_t>(i % 300), 'x') + ";";
        server.Send(connected[0].connectionId, chunk);
        expected += chunk;
    }
    // The dispatcher does not run during this read, so the queued writes must go out without it.
    EXPECT_EQ(ReceiveExactly(client, expected.size(), std::chrono::seconds(10)), expected);
}

TEST_F(TcpServerTest, ResetByThePeerEndsTheSessionWithItsError)
{
    Socket client = ConnectTcp(server.LocalPort());
    ASSERT_TRUE(RunUntil([&] { return connected.size() == 1; }));
    SendAll(client, "bye");
    // The data must be taken in before the reset, which can discard bytes that were not read yet.
    ASSERT_TRUE(RunUntil([&] { return received == "bye"; }));
    // Lingering switched on with a time of zero makes the close send a reset instead of the normal
    // end of the stream.
    const linger abort{1, 0};
    ASSERT_EQ(::setsockopt(client.get(), SOL_SOCKET, SO_LINGER, &abort, sizeof abort), 0);
    client.Close();

    ASSERT_TRUE(RunUntil([&] { return disconnected.size() == 1; }));
    EXPECT_EQ(disconnected[0].connectionId, connected[0].connectionId);
    EXPECT_EQ(disconnected[0].statusCode, ECONNRESET);
    EXPECT_EQ(disconnected[0].description,
              std::error_code(ECONNRESET, std::system_category()).message());
    // Its id is gone once the handlers have seen the disconnection.
    EXPECT_THROW(server.Send(connected[0].connectionId, "late"), ListenerError);
}

TEST_F(TcpServerTest, SendingNowhereIsRefused)
{
    try {
        server.Send(77, "x");
        // Reached only when Send did not throw. The catch is written out because the text of the
        // error is checked too.
        ADD_FAILURE() << "no error";
    } catch (const ListenerError& error) {
        EXPECT_STREQ(error.what(), "No connection with ID 77.");
    }
    server.Close();
    EXPECT_THROW(server.Send(1, "x"), ListenerError);
    EXPECT_FALSE(server.Listening());
    EXPECT_EQ(server.LocalPort(), 0);
}

TEST_F(TcpServerTest, ConnectionIdsAreDistinctWhileOpen)
{
    // The sockets stay in the vector so that all connections are open at once; the ids of closed
    // ones are not the subject here.
    std::vector<Socket> clients;
    for (int i = 0; i < 20; ++i)
        clients.push_back(ConnectTcp(server.LocalPort()));
    ASSERT_TRUE(RunUntil([&] { return connected.size() == 20; }));
    std::set<std::uint16_t> ids;
    for (const auto& event : connected)
        ids.insert(event.connectionId);
    // The set drops duplicates, so one shared id would leave 19.
    EXPECT_EQ(ids.size(), 20u);
    EXPECT_EQ(ids.count(0), 0u);
}

}  // namespace

}  // namespace vantel
