// vantel-cli as a user runs it: a real process on a port, fed by a client, its standard output
// compared with the log the window would show; its help and exit statuses.

#include "sniffer/digest/md5_digest.h"
#include "sniffer/engine/hex_dump.h"
#include "tests/sniffer/engine/engine_fixture.h"
#include "tests/sniffer/engine/loopback.h"
#include "tests/support/child_process.h"
#include "tests/support/local_whois_server.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

using namespace vantel;

namespace {

using Lines = std::vector<std::string>;

/// vantel-cli running as a child process with its standard output and error read by the test.
class CliProcess : public suite::test::ChildProcess {
public:
    explicit CliProcess(const Lines& arguments) : ChildProcess(Command(arguments)) {}

private:
    static Lines Command(const Lines& arguments)
    {
        Lines command{VANTEL_CLI_PATH};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return command;
    }
};

Lines SplitLines(const std::string& text)
{
    Lines lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line))
        lines.push_back(MaskTimestamp(line));
    return lines;
}

TEST(VantelCli, TcpSessionWritesTheLogToStandardOutput)
{
    TemporaryFolder folder;
    const std::filesystem::path greetingFile = folder.Path() / "greeting.hex";
    const std::string greeting("HI\x00\r\n", 5);
    {
        std::FILE* file = std::fopen(greetingFile.c_str(), "wb");
        std::fwrite(greeting.data(), 1, greeting.size(), file);
        std::fclose(file);
    }
    const std::filesystem::path captures = folder.Path() / "captures";
    std::filesystem::create_directory(captures);

    const std::uint16_t port = FreeTcpPort();
    CliProcess cli({"listen", "--protocol", "tcp", "--port", std::to_string(port), "--interface",
                    "127.0.0.1", "--buffer-size", "2", "--captures", captures.string(), "--echo",
                    "--on-connect", greetingFile.string()});
    ASSERT_TRUE(cli.WaitForError("TCP Listening on Port " + std::to_string(port))) << cli.Error();

    Socket client = ConnectTcp(port);
    const std::string peer = "127.0.0.1 : " + std::to_string(LocalPortOf(client));
    EXPECT_EQ(ReceiveExactly(client, greeting.size()), greeting);
    const std::string payload("payload of twenty\xff", 18);
    SendAll(client, payload);
    EXPECT_EQ(ReceiveExactly(client, payload.size()), payload);
    client.Close();
    // The disconnection is logged before the process is told to end.
    EXPECT_TRUE(cli.WaitForOutput("Disconnected")) << cli.Output();

    EXPECT_EQ(cli.Signal(SIGINT), 0) << cli.Error();

    Lines expected = {
        "TCP Connection Request", "---- TS",       "", peer + " TCP Connected ID = 1", "---- TS",
        "Status Code: 0 OK",      "---- Data Sent"};
    for (const std::string& row : DumpRows(greeting, 2048))
        expected.push_back(row);
    expected.insert(expected.end(), {"", peer + " TCP Data In Length 18 bytes",
                                     "MD5 = " + Md5OfBytes(payload), "---- TS"});
    for (const std::string& row : DumpRows(payload, 2048))
        expected.push_back(row);
    expected.insert(expected.end(), {"", "---- Echoed Data", "", peer + " TCP Disconnected ID = 1",
                                     "---- TS", "Status Code: 0 OK", ""});
    EXPECT_EQ(SplitLines(cli.Output()), expected);
    EXPECT_EQ(ReadFile(captures / ("127.0.0.1_TCP_" + peer.substr(peer.rfind(' ') + 1))), payload);
    EXPECT_NE(cli.Error().find("TCP Port " + std::to_string(port) + " Closed"), std::string::npos)
        << cli.Error();
    EXPECT_NE(cli.Error().find("1 Hits from 1 IPs"), std::string::npos) << cli.Error();
}

TEST(VantelCli, UdpSessionEndsCleanlyOnSigterm)
{
    CliProcess cli({"listen", "--protocol", "udp", "--port", "0", "--interface", "127.0.0.1"});
    ASSERT_TRUE(cli.WaitForError("Bound to port ")) << cli.Error();
    ASSERT_TRUE(cli.WaitForError("Bound to port ", "\n")) << cli.Error();
    const std::string error = cli.Error();
    const auto port =
        static_cast<std::uint16_t>(std::stoi(error.substr(error.find("Bound to port ") + 14)));

    Socket client = UdpSocket();
    SendDatagram(client, port, "");
    EXPECT_TRUE(cli.WaitForOutput("Length = 0 bytes")) << cli.Output();
    EXPECT_EQ(cli.Signal(SIGTERM), 0);
    EXPECT_EQ(SplitLines(cli.Output()),
              (Lines{"127.0.0.1 : " + std::to_string(LocalPortOf(client)) + " Length = 0 bytes",
                     "MD5 = D41D8CD98F00B204E9800998ECF8427E", "---- TS", "", ""}));
}

TEST(VantelCli, FloodWithAStalledReaderStaysBoundedAndEndsOnSigterm)
{
    CliProcess cli({"listen", "--protocol", "udp", "--port", "0", "--interface", "127.0.0.1",
                    "--buffer-size", "63"});
    ASSERT_TRUE(cli.WaitForError("Bound to port ", "\n")) << cli.Error();
    const std::string error = cli.Error();
    const auto port =
        static_cast<std::uint16_t>(std::stoi(error.substr(error.find("Bound to port ") + 14)));
    cli.StopReadingOutput();

    // Far more than the pipe and the queue hold, as fast as loopback takes it.
    Socket client = UdpSocket();
    const std::string datagram(32 * 1024, 'f');
    const auto floodEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
    while (std::chrono::steady_clock::now() < floodEnd)
        SendDatagram(client, port, datagram);

    long peakKilobytes = 0;
    ASSERT_TRUE(cli.SignalAndWaitUnread(SIGTERM, std::chrono::seconds(1), peakKilobytes))
        << "vantel-cli did not end within a second with its output unread";
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps up to 256 MB of freed memory aside to catch uses after free.
    constexpr long SanitizerKilobytes = 256 * 1024;
#else
    constexpr long SanitizerKilobytes = 0;
#endif
    EXPECT_LT(peakKilobytes, 200 * 1024 + SanitizerKilobytes)
        << "peak memory " << peakKilobytes << " kB";
}

// vantel-cli under the open-file limits the shell gives it ("ulimit" arguments), listening on
// loopback TCP `port`.
suite::test::ChildProcess ListenUnderLimits(const std::string& limits, std::uint16_t port)
{
    return suite::test::ChildProcess({"/bin/sh", "-c",
                                      "ulimit " + limits +
                                          " && exec \"$0\" listen --interface 127.0.0.1 "
                                          "--port " +
                                          std::to_string(port) +
                                          " --hide-requests --hide-connects "
                                          "--hide-disconnects",
                                      VANTEL_CLI_PATH});
}

// This test opens a thousand connections of its own.
void AllowManyOpenFiles()
{
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

// A thousand idle connections from one peer, under the usual soft limit of 1,024 open files (or
// a lower one): the next peer's data still reaches the log.
TEST(VantelCli, ANewPeerIsLoggedWhileAThousandIdleConnectionsAreOpen)
{
    AllowManyOpenFiles();
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < 2200)
        GTEST_SKIP() << "the hard limit of open files is too low to show it";
    const std::uint16_t port = FreeTcpPort();
    suite::test::ChildProcess cli = ListenUnderLimits("-S -n 256", port);
    ASSERT_TRUE(cli.WaitForError("TCP Listening on Port")) << cli.Error();

    std::vector<Socket> idle;
    for (int i = 0; i < 1000; ++i)
        idle.push_back(ConnectTcp(port));
    Socket peer = ConnectTcp(port);
    SendAll(peer, "hello");
    EXPECT_TRUE(cli.WaitForOutput("TCP Data In Length 5 bytes")) << cli.Output();
    EXPECT_EQ(cli.Output().find("Too many open files"), std::string::npos) << cli.Output();
}

// Where even the hard limit is spent, the condition is logged about once a second with a count,
// and accepting goes on as soon as descriptors come free.
TEST(VantelCli, OutOfDescriptorsIsLoggedOnceASecondAndAcceptingResumes)
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' checks open descriptors of their own (a pipe to probe memory), which this
    // test spends on purpose: their reports would be about the test, not the program.
    GTEST_SKIP() << "not meaningful in a sanitizer build";
#endif
    AllowManyOpenFiles();
    const std::uint16_t port = FreeTcpPort();
    suite::test::ChildProcess cli = ListenUnderLimits("-n 64", port);
    ASSERT_TRUE(cli.WaitForError("TCP Listening on Port")) << cli.Error();

    std::vector<Socket> idle;
    for (int i = 0; i < 100; ++i)
        idle.push_back(ConnectTcp(port));
    ASSERT_TRUE(cli.WaitForOutput("Too many open files")) << cli.Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    ASSERT_TRUE(cli.WaitForOutput("failed attempts to accept since the last report"))
        << cli.Output();
    std::size_t reports = 0;
    for (std::size_t at = cli.Output().find("TCP Error"); at != std::string::npos;
         at = cli.Output().find("TCP Error", at + 1))
        ++reports;
    EXPECT_LE(reports, 5u) << cli.Output();

    idle.clear();
    Socket peer = ConnectTcp(port);
    SendAll(peer, "hello");
    EXPECT_TRUE(cli.WaitForOutput("TCP Data In Length 5 bytes")) << cli.Output();
}

// The answer bytes are read as the configuration form reads them: never a device, a pipe or a
// file over 1 MiB; the command line is refused at once.
TEST(VantelCli, PresetFilesAreCheckedAsInTheWindow)
{
    TemporaryFolder folder;
    ASSERT_EQ(::mkfifo((folder.Path() / "fifo").c_str(), 0600), 0);
    folder.Write("big.hex", std::string(1024 * 1024 + 1, 'x'));
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/zero", "\"/dev/zero\" is not a file."},
        {(folder.Path() / "fifo").string(), "fifo\" is not a file."},
        {(folder.Path() / "big.hex").string(),
         "big.hex\" is too large for a preset (at most 1048576 bytes)."},
    };
    for (const auto& [file, message] : cases) {
        CliProcess cli({"listen", "--port", "0", "--interface", "127.0.0.1", "--on-data", file});
        EXPECT_EQ(cli.Wait(std::chrono::seconds(5)), 2) << file;
        EXPECT_NE(cli.Error().find(message), std::string::npos) << cli.Error();
    }
}

TEST(VantelCli, PortInUseExitsWithFailure)
{
    Socket holder(::socket(AF_INET, SOCK_STREAM, 0));
    const sockaddr_in address = Loopback(0);
    ASSERT_EQ(::bind(holder.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(holder.get(), 1), 0);
    const std::string port = std::to_string(LocalPortOf(holder));

    CliProcess cli({"listen", "--port", port, "--interface", "127.0.0.1"});
    EXPECT_EQ(cli.Wait(), 1);
    // Said once.
    EXPECT_EQ(cli.Error(), "Port " + port + " already in use.\n");
    EXPECT_EQ(cli.Output(), "");
}

TEST(VantelCli, HelpAndUsageErrors)
{
    struct Case {
        Lines arguments;
        int status;
        const char* inOutput;
        const char* inError;
    };
    const Case cases[] = {
        {{"--help"}, 0, "listen", ""},
        {{"listen", "--help"}, 0, "--on-connect FILE", ""},
        {{}, 2, "", "Usage: vantel-cli"},
        {{"sniff"}, 2, "", "unknown command 'sniff'"},
        {{"listen", "--port", "65536"}, 2, "", "Invalid port number."},
        {{"listen", "--port"}, 2, "", "needs a value"},
        {{"listen", "--buffer-size", "64"}, 2, "", "Maximum buffer size is 63kb."},
        {{"listen", "--buffer-size", "0"}, 2, "", "Invalid buffer size."},
        {{"listen", "--protocol", "sctp"}, 2, "", "unknown protocol 'sctp'"},
        {{"listen", "--captures", "/nonexistent/folder"}, 2, "", "Invalid directory."},
        {{"listen", "--echo", "--on-data", "/dev/null"}, 2, "", "--on-data cannot go with --echo"},
        {{"listen", "--loud"}, 2, "", "unknown option '--loud'"},
        {{"listen", "eth0"}, 2, "", "unexpected argument 'eth0'"},
        {{"whois", "--help"}, 0, "Usage: vantel-cli whois [OPTIONS] TARGET [SERVER]\n", ""},
        {{"whois"},
         2,
         "",
         "vantel-cli whois: missing arguments\nRun 'vantel-cli whois --help' for its "
         "options.\n"},
        {{"whois", "a", "b", "c"}, 2, "", "unexpected argument 'c'"},
        {{"whois", "--port", "70000", "a"}, 2, "", "--port needs a number"},
        {{"whois", "--timeout=0", "a"}, 2, "", "--timeout needs a number"},
        {{"whois", "--bogus", "a"}, 2, "", "unknown option '--bogus'"},
        {{"group", "--help"}, 0, "Usage: vantel-cli group FOLDER\n", ""},
        {{"group"}, 2, "", "vantel-cli group: missing arguments"},
        {{"group", "a", "b"}, 2, "", "unexpected argument 'b'"},
    };
    for (const Case& c : cases) {
        CliProcess cli(c.arguments);
        EXPECT_EQ(cli.Wait(), c.status) << c.inError;
        EXPECT_NE(cli.Output().find(c.inOutput), std::string::npos) << c.inOutput;
        EXPECT_NE(cli.Error().find(c.inError), std::string::npos) << cli.Error();
    }
}

TEST(VantelCli, CtrlCCancelsAWhoisLookupWithStatus130)
{
    LocalWhoisServer server(LocalWhoisServer::Behaviour::NeverClose);
    CliProcess cli({"whois", "--port", std::to_string(server.Port()), "192.0.2.1", "127.0.0.1"});
    ASSERT_EQ(server.Received(), "192.0.2.1\r\n");

    EXPECT_EQ(cli.Signal(SIGINT), 130);
    EXPECT_EQ(cli.Error(), "vantel-cli whois: Lookup cancelled.\n");
    EXPECT_EQ(cli.Output(), "");
}

// A grouping stopped by Ctrl+C while it reads a large capture: the file grouped before stays
// in its digest folder, the one being read stays where it was, and the progress went to
// standard error only.
TEST(VantelCli, CtrlCStopsAGroupingCleanlyWithStatus130)
{
    TemporaryFolder folder;
    folder.Write("a", "first");
    {
        // Sparse: far more to read than the test waits for, on no disk.
        std::FILE* file = std::fopen((folder.Path() / "huge").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(::ftruncate(::fileno(file), off_t{1} << 36), 0);
        std::fclose(file);
    }
    CliProcess cli({"group", folder.Text()});
    ASSERT_TRUE(cli.WaitForError("Grouping huge")) << cli.Error();

    EXPECT_EQ(cli.Signal(SIGINT), 130) << cli.Error();
    EXPECT_NE(cli.Error().find("vantel-cli group: cancelled; the files grouped so far stay in "
                               "their digest folders\n"),
              std::string::npos)
        << cli.Error();
    EXPECT_EQ(cli.Output(), "");
    EXPECT_EQ(folder.Read(std::filesystem::path(Md5OfBytes("first")) / "a"), "first");
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "huge"));
}

}  // namespace
