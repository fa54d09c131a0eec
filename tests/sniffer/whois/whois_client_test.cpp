/*
 * Runs WhoIs queries against a local test server and checks the bytes sent, the answer, the status
 * texts and the errors that end a query. A test picks a behaviour for its server and points
 * QueryWhois at the server's port through LocalOptions; Query and QueryFailure shorten the call
 * where the status texts do not matter. An answer is complete when the server closes the
 * connection, so a server that keeps it open is left to the time limit, the size bound or the
 * cancel token.
 */
#include "sniffer/whois/whois_client.h"
#include "tests/support/local_whois_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace vantel {

namespace {

using namespace std::chrono_literals;

WhoisOptions LocalOptions(unsigned short port)
{
    WhoisOptions options;
    options.port = port;
    // Shorter than the default of 30 s, so a stuck query fails sooner; the timeout test sets its
    // own.
    options.timeout = 10s;
    return options;
}

// The status texts, in order.
class StatusRecord : public suite::ProgressSink {
public:
    void Report(const suite::Progress& progress) override { texts.push_back(progress.text); }
    std::vector<std::string> texts;
};

std::string Query(const WhoisOptions& options, const std::string& host,
                  const std::string& target = "example.com")
{
    suite::CancelToken cancel;
    StatusRecord status;
    return QueryWhois(host, target, options, cancel, status);
}

// Turns the expected WhoisError into its text for comparison. Other exceptions pass through and
// fail the test.
std::string QueryFailure(const WhoisOptions& options, const std::string& host = "127.0.0.1")
{
    try {
        Query(options, host);
    } catch (const WhoisError& failure) {
        return failure.what();
    }
    // A query that succeeds against expectation shows up as a mismatch with this text.
    return "no failure";
}

TEST(WhoisClient, SendsTheTargetAndCrLfAndReadsUntilTheServerCloses)
{
    std::string answer = "% local test server\r\n";
    // Large enough that the answer has to be gathered over many reads, yet below the default bound
    // of 1048576 bytes.
    while (answer.size() < 200000)
        answer += "NetRange: 10.0.0.0 - 10.255.255.255\r\n";
    LocalWhoisServer server(LocalWhoisServer::Behaviour::AnswerAndClose, answer);
    suite::CancelToken cancel;
    StatusRecord status;
    const std::string received =
        QueryWhois("127.0.0.1", "example.com", LocalOptions(server.Port()), cancel, status);
    const std::vector<std::string>& statuses = status.texts;

    EXPECT_EQ(server.Received(), "example.com\r\n");
    EXPECT_EQ(received, answer);
    const std::string port = std::to_string(server.Port());
    // A numeric address needs no lookup, so no "Resolving" text comes first, unlike with localhost
    // below.
    EXPECT_EQ(statuses, (std::vector<std::string>{"Connecting to 127.0.0.1 port " + port,
                                                  "Connected", "Finished"}));
}

TEST(WhoisClient, IPv6ServerAndTarget)
{
    // The client reaches a server by its IPv6 address and sends an IPv6 target as it stands.
    LocalWhoisServer server(LocalWhoisServer::Behaviour::AnswerAndClose,
                            "inet6num: 2001:db8::/32\n", "::1");
    EXPECT_EQ(Query(LocalOptions(server.Port()), "::1", "2001:db8::1"),
              "inet6num: 2001:db8::/32\n");
    EXPECT_EQ(server.Received(), "2001:db8::1\r\n");
}

TEST(WhoisClient, HostNameIsResolvedFirst)
{
    LocalWhoisServer server(LocalWhoisServer::Behaviour::AnswerAndClose, "ok\n");
    suite::CancelToken cancel;
    StatusRecord status;
    EXPECT_EQ(QueryWhois("localhost", "10.0.0.7", LocalOptions(server.Port()), cancel, status),
              "ok\n");
    const std::vector<std::string>& statuses = status.texts;
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.front(), "Resolving localhost");
    EXPECT_EQ(server.Received(), "10.0.0.7\r\n");
}

TEST(WhoisClient, ServerClosingWithoutAnswerGivesAnEmptyAnswer)
{
    LocalWhoisServer server(LocalWhoisServer::Behaviour::AnswerAndClose, "");
    // A close without any bytes is a complete, empty answer and not a failure.
    EXPECT_EQ(Query(LocalOptions(server.Port()), "127.0.0.1"), "");
}

TEST(WhoisClient, ServerThatNeverClosesHitsTheTimeout)
{
    LocalWhoisServer server(LocalWhoisServer::Behaviour::NeverClose);
    WhoisOptions options = LocalOptions(server.Port());
    options.timeout = 300ms;

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(QueryFailure(options), "No complete answer from 127.0.0.1 within 300 ms.");
    // Well above the 300 ms set here and below the 10 s of LocalOptions, so the test tolerates a
    // slow machine but still shows which limit applied.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(server.Received(), "example.com\r\n");
}

TEST(WhoisClient, ServerThatFloodsHitsTheSizeBound)
{
    LocalWhoisServer server(LocalWhoisServer::Behaviour::Flood);
    WhoisOptions options = LocalOptions(server.Port());
    options.maxAnswerBytes = 100000;

    EXPECT_EQ(QueryFailure(options),
              "The answer from 127.0.0.1 exceeds 100000 bytes; lookup stopped.");
    // The client can only tell that the bound is exceeded once more than 100000 bytes have been
    // sent to it.
    EXPECT_GT(server.BytesSent(), 100000u);
}

TEST(WhoisClient, AnswerOfExactlyTheBoundIsAccepted)
{
    const std::string answer(4096, 'a');
    LocalWhoisServer server(LocalWhoisServer::Behaviour::AnswerAndClose, answer);
    WhoisOptions options = LocalOptions(server.Port());
    // The bound is inclusive: 4096 bytes pass with a bound of 4096, and only a further byte would
    // be too much.
    options.maxAnswerBytes = answer.size();
    EXPECT_EQ(Query(options, "127.0.0.1"), answer);
}

TEST(WhoisClient, RefusedConnectionIsAFailureWithItsReason)
{
    const std::string failure = QueryFailure(LocalOptions(ClosedLoopbackPort()));
    // rfind with position 0 tests for a prefix; the port that follows differs from run to run.
    EXPECT_EQ(failure.rfind("Cannot connect to 127.0.0.1 port ", 0), 0u) << failure;
    EXPECT_NE(failure.find("refused"), std::string::npos) << failure;
}

TEST(WhoisClient, CancelEndsARunningQueryAsCancelled)
{
    LocalWhoisServer server(LocalWhoisServer::Behaviour::NeverClose);
    suite::CancelToken cancel;
    StatusRecord status;

    // QueryWhois blocks this thread until the query ends, so the cancel has to come from a second
    // one, and both use the token at the same time.
    std::thread canceller([&] {
        server.Received();
        cancel.Cancel();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(
        QueryWhois("127.0.0.1", "example.com", LocalOptions(server.Port()), cancel, status),
        suite::OperationCancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    // The thread uses server and cancel by reference and must be joined before they go; destroying
    // a joinable std::thread would end the program.
    canceller.join();
    // A cancelled query does not report "Finished".
    EXPECT_EQ(status.texts.back(), "Connected");

    // Cancelled before it starts: nothing is sent.
    LocalWhoisServer untouched(LocalWhoisServer::Behaviour::AnswerAndClose, "ok\n");
    // The token is still cancelled from the first query, and the separate record shows that not
    // even "Connecting" is reported.
    StatusRecord none;
    EXPECT_THROW(
        QueryWhois("127.0.0.1", "example.com", LocalOptions(untouched.Port()), cancel, none),
        suite::OperationCancelled);
    EXPECT_TRUE(none.texts.empty());
}

TEST(WhoisClient, DefaultsAreTheWhoisPortAndFiniteBounds)
{
    const WhoisOptions options;
    // Callers that set nothing rely on these values: without finite bounds a silent or flooding
    // server could hold a query indefinitely.
    EXPECT_EQ(options.port, 43);
    EXPECT_EQ(options.timeout, 30s);
    EXPECT_EQ(options.maxAnswerBytes, 1024u * 1024u);
}

}  // namespace

}  // namespace vantel
