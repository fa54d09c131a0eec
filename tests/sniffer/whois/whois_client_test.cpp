#include "sniffer/whois/whois_client.h"
#include "tests/support/local_whois_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace vantel {

namespace {

using namespace std::chrono_literals;

WhoisOptions LocalOptions(unsigned short port)
{
    WhoisOptions options;
    options.port = port;
    options.timeout = 10s;
    return options;
}

std::string QueryFailure(WhoisClient& client, const std::string& host = "127.0.0.1")
{
    try {
        client.Query(host, "example.com");
    } catch (const WhoisError& failure) {
        return failure.what();
    }
    return "no failure";
}

TEST(WhoisClient, SendsTheTargetAndCrLfAndReadsUntilTheServerCloses)
{
    std::string answer = "% local test server\r\n";
    while (answer.size() < 200000)
        answer += "NetRange: 10.0.0.0 - 10.255.255.255\r\n";
    LocalWhoisServer server(LocalWhoisServer::Behaviour::AnswerAndClose, answer);
    WhoisClient client(LocalOptions(server.Port()));

    std::vector<std::string> statuses;
    const std::string received = client.Query(
        "127.0.0.1", "example.com", [&](const std::string& text) { statuses.push_back(text); });

    EXPECT_EQ(server.Received(), "example.com\r\n");
    EXPECT_EQ(received, answer);
    const std::string port = std::to_string(server.Port());
    EXPECT_EQ(statuses, (std::vector<std::string>{"Connecting to 127.0.0.1 port " + port,
                                                  "Connected", "Finished"}));
}

TEST(WhoisClient, IPv6ServerAndTarget)
{
    // The client reaches a server by its IPv6 address and sends an IPv6 target as it stands.
    LocalWhoisServer server(LocalWhoisServer::Behaviour::AnswerAndClose,
                            "inet6num: 2001:db8::/32\n", "::1");
    WhoisClient client(LocalOptions(server.Port()));
    EXPECT_EQ(client.Query("::1", "2001:db8::1"), "inet6num: 2001:db8::/32\n");
    EXPECT_EQ(server.Received(), "2001:db8::1\r\n");
}

TEST(WhoisClient, HostNameIsResolvedFirst)
{
    LocalWhoisServer server(LocalWhoisServer::Behaviour::AnswerAndClose, "ok\n");
    WhoisClient client(LocalOptions(server.Port()));
    std::vector<std::string> statuses;
    EXPECT_EQ(client.Query("localhost", "10.0.0.7",
                           [&](const std::string& text) { statuses.push_back(text); }),
              "ok\n");
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.front(), "Resolving localhost");
    EXPECT_EQ(server.Received(), "10.0.0.7\r\n");
}

TEST(WhoisClient, ServerClosingWithoutAnswerGivesAnEmptyAnswer)
{
    LocalWhoisServer server(LocalWhoisServer::Behaviour::AnswerAndClose, "");
    WhoisClient client(LocalOptions(server.Port()));
    EXPECT_EQ(client.Query("127.0.0.1", "example.com"), "");
}

TEST(WhoisClient, ServerThatNeverClosesHitsTheTimeout)
{
    LocalWhoisServer server(LocalWhoisServer::Behaviour::NeverClose);
    WhoisOptions options = LocalOptions(server.Port());
    options.timeout = 300ms;
    WhoisClient client(options);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(QueryFailure(client), "No complete answer from 127.0.0.1 within 300 ms.");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(server.Received(), "example.com\r\n");
}

TEST(WhoisClient, ServerThatFloodsHitsTheSizeBound)
{
    LocalWhoisServer server(LocalWhoisServer::Behaviour::Flood);
    WhoisOptions options = LocalOptions(server.Port());
    options.maxAnswerBytes = 100000;
    WhoisClient client(options);

    EXPECT_EQ(QueryFailure(client),
              "The answer from 127.0.0.1 exceeds 100000 bytes; lookup stopped.");
    EXPECT_GT(server.BytesSent(), 100000u);
}

TEST(WhoisClient, AnswerOfExactlyTheBoundIsAccepted)
{
    const std::string answer(4096, 'a');
    LocalWhoisServer server(LocalWhoisServer::Behaviour::AnswerAndClose, answer);
    WhoisOptions options = LocalOptions(server.Port());
    options.maxAnswerBytes = answer.size();
    WhoisClient client(options);
    EXPECT_EQ(client.Query("127.0.0.1", "example.com"), answer);
}

TEST(WhoisClient, RefusedConnectionIsAFailureWithItsReason)
{
    WhoisClient client(LocalOptions(ClosedLoopbackPort()));
    const std::string failure = QueryFailure(client);
    EXPECT_EQ(failure.rfind("Cannot connect to 127.0.0.1 port ", 0), 0u) << failure;
    EXPECT_NE(failure.find("refused"), std::string::npos) << failure;
}

TEST(WhoisClient, CancelEndsARunningQuery)
{
    LocalWhoisServer server(LocalWhoisServer::Behaviour::NeverClose);
    WhoisClient client(LocalOptions(server.Port()));

    std::thread canceller([&] {
        server.Received();
        client.Cancel();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(QueryFailure(client), "Lookup cancelled.");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    canceller.join();
}

TEST(WhoisClient, DefaultsAreTheWhoisPortAndFiniteBounds)
{
    const WhoisOptions options;
    EXPECT_EQ(options.port, 43);
    EXPECT_EQ(options.timeout, 30s);
    EXPECT_EQ(options.maxAnswerBytes, 1024u * 1024u);
}

}  // namespace

}  // namespace vantel
