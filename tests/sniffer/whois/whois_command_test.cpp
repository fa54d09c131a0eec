/*
 * Runs the whois command in-process against a local test server and checks its status and both
 * output streams. RunWhois takes the arguments as a list, lets the command write to string streams
 * and returns the result as a CommandRun. The expected status is 0 for success, 1 when the query
 * itself fails and 2 when the input is refused before a query. Tests pass the server's port with
 * --port, since the server does not listen on the WhoIs port.
 */
#include "sniffer/whois/whois_command.h"
#include "tests/support/local_whois_server.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vantel {

namespace {

struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

// The arguments as vantel-cli splits them; its own wrong-usage reports are tested with it.
CommandRun RunWhois(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    // Not cancelled by any test here, so a run ends by an answer, a failure or a refusal.
    suite::CancelToken cancel;
    const int status =
        RunWhoisCommand(suite::CommandArguments(args, WhoisCommandOptions(), {}), out, err, cancel);
    return {status, out.str(), err.str()};
}

TEST(WhoisCommand, PrintsTheAnswerOfTheChosenServer)
{
    LocalWhoisServer server(LocalWhoisServer::Behaviour::AnswerAndClose,
                            "NetName: TEST-NET\r\nOrg: Nobody");
    // The target is sent without its blanks, and the host is taken from the parentheses of the
    // last argument.
    const CommandRun run =
        RunWhois({"--port", std::to_string(server.Port()), "  192.0.2.1 ", "Local (127.0.0.1)"});

    EXPECT_EQ(run.status, 0);
    // The answer lacks a final line break, so the command adds one; the CR LF inside stays as
    // received.
    EXPECT_EQ(run.out, "NetName: TEST-NET\r\nOrg: Nobody\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(server.Received(), "192.0.2.1\r\n");
}

TEST(WhoisCommand, ControlCharactersOfTheAnswerAreShownEscaped)
{
    LocalWhoisServer server(LocalWhoisServer::Behaviour::AnswerAndClose,
                            "NetName:\tTEST\x1b[2J\r\nOrg: \x1b]0;owned\x07Nobody\rX\n");
    const CommandRun run =
        RunWhois({"--port", std::to_string(server.Port()), "192.0.2.1", "127.0.0.1"});
    EXPECT_EQ(run.status, 0);
    // Tab and CR LF pass through, while ESC, BEL and a lone CR become visible escapes, so an
    // answer cannot steer the terminal.
    EXPECT_EQ(run.out, "NetName:\tTEST\\x1b[2J\r\nOrg: \\x1b]0;owned\\x07Nobody\\x0dX\n");
}

TEST(WhoisCommand, TargetWithALineBreakIsRefusedBeforeAnythingIsSent)
{
    LocalWhoisServer server(LocalWhoisServer::Behaviour::AnswerAndClose, "ok\n");
    // A line break ends a WhoIs query, so "help" would reach the server as a second line.
    const CommandRun run =
        RunWhois({"--port", std::to_string(server.Port()), "192.0.2.1\r\nhelp", "127.0.0.1"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "vantel-cli whois: The IP or Domain Name may not contain line breaks or other "
              "control characters.\n");
    EXPECT_EQ(run.out, "");
}

TEST(WhoisCommand, StatusTextsOnlyWhenVerbose)
{
    LocalWhoisServer server(LocalWhoisServer::Behaviour::AnswerAndClose, "ok\n");
    const std::string port = std::to_string(server.Port());
    const CommandRun run = RunWhois({"--verbose", "--port", port, "192.0.2.1", "127.0.0.1"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "Connecting to 127.0.0.1 port " + port + "\nConnected\nFinished\n");
}

TEST(WhoisCommand, FailuresAndRefusalsHaveTheirStatus)
{
    const CommandRun refused =
        RunWhois({"--port", std::to_string(ClosedLoopbackPort()), "192.0.2.1", "127.0.0.1"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err.rfind("vantel-cli whois: Cannot connect to 127.0.0.1 port ", 0), 0u)
        << refused.err;
    EXPECT_EQ(refused.out, "");

    const CommandRun blank = RunWhois({"   ", "127.0.0.1"});
    EXPECT_EQ(blank.status, 2);
    EXPECT_EQ(blank.err, "vantel-cli whois: Enter IP or Domain Name.\n");

    // The parenthesis is never closed, so no host can be read from the text.
    const CommandRun noServer = RunWhois({"192.0.2.1", "Europe (whois.ripe.net"});
    EXPECT_EQ(noServer.status, 2);
    EXPECT_EQ(noServer.err, "vantel-cli whois: Select or enter WhoIs server.\n");
}

TEST(WhoisCommand, PresetList)
{
    const CommandRun list = RunWhois({"--list"});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out.rfind("Arin (whois.arin.net)\nAsia Pacific (whois.apnic.net)\n", 0), 0u);
    // One line for each of the 39 presets.
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 39);
}

}  // namespace

}  // namespace vantel
