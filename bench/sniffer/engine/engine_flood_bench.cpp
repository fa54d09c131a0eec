// Floods Vantel's engine over loopback: 1,000 concurrent TCP connections with payloads, then
// 100,000 UDP datagrams. Prints the events per second the engine logs completely (header, MD5,
// timestamp, dump; captures on), checks that every payload's bytes are in the capture files,
// prints the peak memory, and runs tcpdump -X on the same traffic where it may. Then the MD5
// of a 1 GiB file beside md5sum.
//
//   vantel_engine_bench [--quick]     (--quick: a tenth of the traffic)

#include "bench/support/process_memory.h"
#include "sniffer/digest/md5_digest.h"
#include "sniffer/engine/event_dispatcher.h"
#include "sniffer/engine/log_sink.h"
#include "sniffer/engine/sniffer_engine.h"
#include "tests/support/child_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <sstream>
#include <thread>

using namespace vantel;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int BufferSize = 63 * 1024;
constexpr auto PhaseLimit = std::chrono::seconds(60);

/// The log of the benchmark: every line is written out (to /dev/null) as a memo would take it,
/// and the blocks are counted by kind.
class CountingLog : public LogSink {
public:
    CountingLog() : out_(std::fopen("/dev/null", "w")) {}
    ~CountingLog() override { std::fclose(out_); }

    // Sorts the block by its first line alone, so `lines` must not be empty. The kind is counted
    // after the lines are written, so a waiter that sees the counter rise knows fwrite has taken
    // that block.
    void AppendLines(const std::vector<std::string>& lines) override
    {
        for (const std::string& line : lines) {
            std::fwrite(line.data(), 1, line.size(), out_);
            std::fputc('\n', out_);
        }
        const std::string& first = lines.front();
        if (first.find(" TCP Data In Length ") != std::string::npos)
            ++tcpData;
        else if (first.find(" Length = ") != std::string::npos)
            ++udpData;
        else if (first.find(" TCP Disconnected ") != std::string::npos)
            ++disconnects;
        else if (first.find(" TCP Connected ") != std::string::npos)
            ++connects;
        else if (first == "TCP Connection Request")
            ++requests;
        else
            ++other;
        lineCount += lines.size();
    }
    void Clear() override {}

    // Atomic because the flood functions poll them while the engine logs. They are not reset
    // between phases: FloodTcp reads totals, FloodUdp subtracts the value found at its start.
    std::atomic<long> tcpData{0}, udpData{0}, disconnects{0}, connects{0}, requests{0}, other{0},
        lineCount{0};

private:
    std::FILE* out_;
};

/// Runs a function on the engine's thread and waits for it.
template <typename Function>
auto OnEngineThread(QueuedDispatcher& dispatcher, Function function)
{
    // The task stays in this stack frame and is posted by reference; get() blocks until it has
    // run, which keeps the reference valid. An exception from the function comes out of get().
    // Calling this on the dispatcher's own thread would make it wait for a task only it can run.
    std::packaged_task<decltype(function())()> task(function);
    auto result = task.get_future();
    dispatcher.Post([&task] { task(); });
    return result.get();
}

sockaddr_in Loopback(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// The capture files are looked up by client port, so this must be called while the socket is still
// open.
std::uint16_t LocalPort(int socket)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// Polls every millisecond. The condition is tested before the clock, so one that already holds
// gives true even with no time left.
bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit = PhaseLimit)
{
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/// UDP datagrams the kernel dropped for a full receive buffer, system-wide.
long UdpReceiveBufferErrors()
{
    // Two lines start with "Udp: ", the column names and then the values; the colon keeps
    // "UdpLite: " out. Reading both word by word in step pairs each name with its value.
    std::ifstream snmp("/proc/net/snmp");
    std::string names, values, line;
    while (std::getline(snmp, line)) {
        if (line.rfind("Udp: ", 0) != 0)
            continue;
        if (names.empty())
            names = line;
        else
            values = line;
    }
    std::istringstream n(names), v(values);
    std::string name, value;
    while (n >> name && v >> value)
        if (name == "RcvbufErrors")
            return std::stol(value);
    return -1;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

/// tcpdump -X on loopback for one phase, when this process may capture.
class TcpdumpPeer {
public:
    // Returns once tcpdump reports that it listens, so no traffic is sent before the capture is
    // open. When it cannot run, process_ is left null and note_ says why; Result then returns that
    // note.
    explicit TcpdumpPeer(const std::string& filter)
    {
        if (::geteuid() != 0) {
            note_ = "not run: capturing needs root";
            return;
        }
        // The dump is thrown away, but tcpdump still formats it as text. The value after -B is in
        // KiB: 65,536 KiB is a 64 MiB capture buffer.
        suite::test::ChildOptions options;
        options.outputFile = "/dev/null";
        process_ = std::make_unique<suite::test::ChildProcess>(
            std::vector<std::string>{"tcpdump", "-X", "-n", "-i", "lo", "-B", "65536", filter},
            options);
        if (!process_->WaitForError("listening on", "", std::chrono::seconds(5))) {
            note_ = "not available: " + process_->Error().substr(0, 120);
            process_.reset();
            return;
        }
        started_ = Clock::now();
    }

    /// Stops tcpdump and describes what it printed over `elapsed` seconds of traffic.
    std::string Result(double elapsed)
    {
        if (!process_)
            return note_;
        process_->Signal(SIGINT);
        const std::string& summary = process_->Error();
        const long captured = Number(summary, " packets captured");
        const long dropped = Number(summary, " packets dropped by kernel");
        char text[256];
        std::snprintf(
            text, sizeof text,
            "%ld payload packets printed in hex and text, %ld dropped by kernel, %.0f packets/s",
            captured, dropped, captured / elapsed);
        return text;
    }

private:
    // Converts the text between the start of the label's line and the label. In "...\n2000 packets
    // captured", `at` is the space after 2000 and `start` is just past the newline, which leaves
    // "2000". Returns -1 when the label does not occur.
    static long Number(const std::string& summary, const std::string& label)
    {
        const auto at = summary.find(label);
        if (at == std::string::npos)
            return -1;
        auto start = summary.rfind('\n', at);
        start = start == std::string::npos ? 0 : start + 1;
        return std::stol(summary.substr(start, at - start));
    }

    std::unique_ptr<suite::test::ChildProcess> process_;
    std::string note_;
    Clock::time_point started_;
};

// Owns the engine and the thread it lives on. The engine is created, started and destroyed by
// tasks sent through OnEngineThread, so the thread must run before the first such call. One Bench
// serves several floods, and the log's counters carry over from one to the next.
struct Bench {
    QueuedDispatcher dispatcher;
    CountingLog log;
    SnifferView view;
    std::unique_ptr<SnifferEngine> engine;
    std::thread engineThread;
    fs::path captures;

    Bench()
    {
        std::random_device random;
        captures = fs::temp_directory_path() / ("vantel-bench-" + std::to_string(random()));
        fs::create_directories(captures);
        engineThread = std::thread([this] { dispatcher.Run(); });
        OnEngineThread(dispatcher, [this] {
            engine = std::make_unique<SnifferEngine>(dispatcher, log, view);
            return 0;
        });
    }
    // The order matters: the engine goes first, on its own thread while the dispatcher still
    // serves tasks. Then the loop quits and the thread is joined, since destroying a joinable
    // std::thread ends the program. The capture folder goes last.
    ~Bench()
    {
        OnEngineThread(dispatcher, [this] {
            engine.reset();
            return 0;
        });
        dispatcher.Quit();
        engineThread.join();
        std::error_code ignored;
        fs::remove_all(captures, ignored);
    }

    std::uint16_t Start(SnifferProtocol protocol)
    {
        return OnEngineThread(dispatcher, [&] {
            SnifferSettings& settings = engine->Settings();
            settings.protocol = protocol;
            // Port 0 leaves the choice to the system; the port in use is read back after Start and
            // returned for the senders to aim at.
            settings.port = 0;
            settings.interfaceAddress = "127.0.0.1";
            settings.bufferSize = BufferSize;
            settings.saveCaptures = true;
            settings.captureFolder = captures.string() + "/";
            engine->Start();
            return engine->ListeningPort();
        });
    }
};

// Gives the same bytes for the same connection and index, so the check after the flood generates
// them again instead of keeping all that was sent.
std::string TcpPayload(int connection, int index, int size)
{
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // Both multipliers are prime, so with 20 payloads no two pairs share a seed. Connection 2,
    // payload 3 gives 15,838 + 314,187 + 1 = 330,026.
    std::uint32_t state = static_cast<std::uint32_t>(connection * 7919 + index * 104729 + 1);
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat in short cycles.
        // Seed 1 gives 1,664,525 + 1,013,904,223 = 1,015,568,748, whose top byte is 60.
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

// The measured time runs from the first connect until as many disconnects are logged as sockets
// were opened, or the limit passes. The log's counters must still be zero at the start, because
// they are read as totals.
void FloodTcp(Bench& bench, int connections, int payloadsEach, int payloadSize)
{
    const std::uint16_t port = bench.Start(SnifferProtocol::TCP);
    std::printf("TCP: %d concurrent connections x %d payloads of %d bytes = %ld bytes\n",
                connections, payloadsEach, payloadSize,
                static_cast<long>(connections) * payloadsEach * payloadSize);
    // The filter keeps segments with payload: IP total length minus both header lengths must not
    // be 0. With a 20-byte IP and a 32-byte TCP header, 1,052 - 20 - 32 = 1,000 passes, while a
    // bare acknowledgement gives 0. The headers store their lengths in 4-byte words, hence the
    // shifts.
    TcpdumpPeer tcpdump("tcp port " + std::to_string(port) +
                        " and (((ip[2:2] - ((ip[0]&0xf)<<2)) - ((tcp[12]&0xf0)>>2)) != 0)");

    const auto started = Clock::now();
    std::vector<int> sockets;
    for (int i = 0; i < connections; ++i) {
        const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in address = Loopback(port);
        // A failed connection is left out and the flood goes on; the final check then finds fewer
        // client ports than `connections` and reports lost data.
        if (::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            std::printf("  connect %d failed: %s\n", i, std::strerror(errno));
            ::close(s);
            continue;
        }
        sockets.push_back(s);
    }
    // Every connection is open before the first payload goes, then the payloads go round-robin.
    for (int index = 0; index < payloadsEach; ++index) {
        for (std::size_t c = 0; c < sockets.size(); ++c) {
            // Keyed by the position in `sockets`, not by the connect attempt, so the check below
            // can use the same position in clientPorts even after a failed connect.
            const std::string payload = TcpPayload(static_cast<int>(c), index, payloadSize);
            std::size_t sent = 0;
            // send may take only part of the payload, so the loop goes on from `sent`.
            // MSG_NOSIGNAL turns a closed peer into an error result instead of a SIGPIPE that
            // would end the program; the payload is then cut short and its file fails the
            // comparison.
            while (sent < payload.size()) {
                const ssize_t n =
                    ::send(sockets[c], payload.data() + sent, payload.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += static_cast<std::size_t>(n);
            }
        }
    }
    std::vector<std::uint16_t> clientPorts;
    for (int s : sockets)
        clientPorts.push_back(LocalPort(s));
    for (int s : sockets)
        ::close(s);
    const bool complete =
        WaitFor([&] { return bench.log.disconnects >= static_cast<long>(sockets.size()); });
    const double elapsed = Seconds(Clock::now() - started);

    const long data = bench.log.tcpData;
    // TCP keeps no message boundaries, so the data-in events need not equal the payloads sent.
    // Loss is therefore judged by the capture bytes below, not by this count.
    const long all = data + bench.log.connects + bench.log.requests + bench.log.disconnects;
    const double megabytes = static_cast<double>(connections) * payloadsEach * payloadSize / 1e6;
    std::printf(
        "  engine: %ld data-in events (+%ld requests, %ld connects, %ld disconnects) in %.2f s%s\n",
        data, bench.log.requests.load(), bench.log.connects.load(), bench.log.disconnects.load(),
        elapsed, complete ? "" : " (time limit reached)");
    std::printf(
        "          %.0f data-in events/s, %.0f events/s in all, %.1f MB/s of payload, %ld log "
        "lines\n",
        data / elapsed, all / elapsed, megabytes / elapsed, bench.log.lineCount.load());

    long filesComplete = 0, bytesFound = 0, bytesExpected = 0;
    for (std::size_t c = 0; c < clientPorts.size(); ++c) {
        // A connection's payloads travel in index order, so its capture must equal them joined: 20
        // payloads of 1,000 bytes give 20,000 bytes. A file with one wrong byte adds nothing to
        // bytesFound.
        std::string expected;
        for (int index = 0; index < payloadsEach; ++index)
            expected += TcpPayload(static_cast<int>(c), index, payloadSize);
        const std::string found =
            ReadFile(bench.captures / ("127.0.0.1_TCP_" + std::to_string(clientPorts[c])));
        bytesExpected += static_cast<long>(expected.size());
        bytesFound += found == expected ? static_cast<long>(found.size()) : 0;
        filesComplete += found == expected ? 1 : 0;
    }
    std::printf("  captures: %ld of %zu files byte for byte, %ld of %ld bytes - %s\n",
                filesComplete, clientPorts.size(), bytesFound, bytesExpected,
                filesComplete == static_cast<long>(clientPorts.size()) &&
                        clientPorts.size() == static_cast<std::size_t>(connections)
                    ? "nothing lost"
                    : "LOST DATA");
    std::printf("  tcpdump -X -i lo, same traffic: %s\n", tcpdump.Result(elapsed).c_str());
}

/// `window`: the most datagrams sent but not yet logged; 0 sends without pacing.
void FloodUdp(Bench& bench, int datagrams, int senders, int datagramSize, long window)
{
    const std::uint16_t port = bench.Start(SnifferProtocol::UDP);
    if (window > 0)
        std::printf(
            "UDP: %d datagrams of %d bytes from %d sockets, paced to at most %ld not yet logged\n",
            datagrams, datagramSize, senders, window);
    else
        std::printf(
            "UDP, for comparison: %d datagrams of %d bytes from %d sockets, not paced at all\n",
            datagrams, datagramSize, senders);
    TcpdumpPeer tcpdump("udp port " + std::to_string(port));

    std::vector<int> sockets;
    std::vector<std::string> expected(static_cast<std::size_t>(senders));
    for (int i = 0; i < senders; ++i) {
        const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        // Binding to port 0 gives each sender its own port before it sends; that port names the
        // capture file its datagrams are checked against.
        const sockaddr_in any = Loopback(0);
        ::bind(s, reinterpret_cast<const sockaddr*>(&any), sizeof any);
        sockets.push_back(s);
    }
    // Baselines for this phase: the kernel's counter covers the whole system, and the log still
    // holds the counts of earlier phases.
    const long dropsBefore = UdpReceiveBufferErrors();
    const long loggedBefore = bench.log.udpData;
    const sockaddr_in destination = Loopback(port);
    const auto started = Clock::now();
    for (int n = 0; n < datagrams; ++n) {
        // At this point n datagrams have been sent, so n minus those logged since the start is the
        // number under way. A window of 0 skips the wait.
        while (window > 0 && n - (bench.log.udpData - loggedBefore) > window)
            std::this_thread::yield();
        const int sender = n % senders;
        std::string datagram(static_cast<std::size_t>(datagramSize),
                             static_cast<char>('a' + n % 26));
        // Overwrites the start of the fill, so no two datagrams are alike. With 10 senders and 200
        // bytes, datagram 27 is "7:27|", the zero byte snprintf adds, then 194 times 'b' (27 % 26
        // = 1). The zero byte is sent and expected too.
        std::snprintf(datagram.data(), datagram.size(), "%d:%d|", sender, n);
        ::sendto(sockets[static_cast<std::size_t>(sender)], datagram.data(), datagram.size(), 0,
                 reinterpret_cast<const sockaddr*>(&destination), sizeof destination);
        expected[static_cast<std::size_t>(sender)] += datagram;
    }
    // When datagrams are lost the count is never reached and the whole limit passes. The time then
    // includes that idle wait, so the engine line below gives counts instead of a rate.
    const bool complete = WaitFor([&] { return bench.log.udpData - loggedBefore >= datagrams; },
                                  std::chrono::seconds(window > 0 ? 10 : 3));
    const double elapsed = Seconds(Clock::now() - started);
    const long logged = bench.log.udpData - loggedBefore;
    const long drops = UdpReceiveBufferErrors() - dropsBefore;
    if (complete)
        std::printf("  engine: %ld datagram events in %.2f s, %.0f events/s\n", logged, elapsed,
                    logged / elapsed);
    else
        std::printf("  engine: %ld of %d datagrams arrived and were logged\n", logged, datagrams);

    long filesComplete = 0, bytesFound = 0, bytesExpected = 0;
    for (int i = 0; i < senders; ++i) {
        const std::string found = ReadFile(
            bench.captures /
            ("127.0.0.1_UDP_" + std::to_string(LocalPort(sockets[static_cast<std::size_t>(i)]))));
        const std::string& wanted = expected[static_cast<std::size_t>(i)];
        bytesExpected += static_cast<long>(wanted.size());
        // Length alone counts here: 1,800 bytes found of 2,000 wanted add 1,800. Whether the
        // content matches shows only in filesComplete.
        bytesFound += static_cast<long>(std::min(found.size(), wanted.size()));
        filesComplete += found == wanted ? 1 : 0;
    }
    std::printf(
        "  captures: %ld of %d files byte for byte, %ld of %ld bytes; kernel receive-buffer drops "
        "(system-wide) "
        "%ld - %s\n",
        filesComplete, senders, bytesFound, bytesExpected, drops,
        filesComplete == senders ? "nothing lost"
        : window > 0             ? "LOST DATA"
                                 : "lost without pacing");
    std::printf("  tcpdump -X -i lo, same traffic: %s\n", tcpdump.Result(elapsed).c_str());
    for (int s : sockets)
        ::close(s);
}

// `bytes` must be a multiple of 1 MiB for the printed rates to hold: the file is written in whole
// blocks, while the rates use `bytes`. main passes 2^27 or 2^30, which is 128 or 1,024 blocks.
void Md5OfLargeFile(long long bytes)
{
    std::random_device random;
    const fs::path path =
        fs::temp_directory_path() / ("vantel-md5-bench-" + std::to_string(random()));
    {
        std::vector<char> block(1 << 20);
        std::mt19937 generator(12345);
        for (char& byte : block)
            byte = static_cast<char>(generator());
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr) {
            std::printf("MD5: cannot create %s\n", path.c_str());
            return;
        }
        for (long long written = 0; written < bytes;
             written += static_cast<long long>(block.size())) {
            block[0] = static_cast<char>(written >> 20);  // no two blocks alike
            std::fwrite(block.data(), 1, block.size(), file);
        }
        // Closing flushes the last buffered bytes, which must be in the file before it is read
        // again.
        std::fclose(file);
    }

    const auto ourStart = Clock::now();
    std::string ours;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        ours = Md5OfFile(file);
        std::fclose(file);
    }
    const double ourSeconds = Seconds(Clock::now() - ourStart);

    const auto peerStart = Clock::now();
    const fs::path peerOutput = path.string() + ".md5sum";
    suite::test::ChildOptions options;
    options.outputFile = peerOutput.string();
    const int status = suite::test::RunChild({"md5sum", path.string()}, options).status;
    const double peerSeconds = Seconds(Clock::now() - peerStart);
    // md5sum prints 32 lower-case hex digits before the file name; they are raised to upper case
    // because the comparison with `ours` is exact.
    std::string theirs = ReadFile(peerOutput).substr(0, 32);
    std::transform(theirs.begin(), theirs.end(), theirs.begin(),
                   [](unsigned char c) { return std::toupper(c); });

    const double megabytes = static_cast<double>(bytes) / 1e6;
    std::printf(
        "MD5 of a %.0f MB file: engine %.2f s (%.0f MB/s), md5sum %.2f s (%.0f MB/s), "
        "engine/md5sum time %.2f, %s\n",
        megabytes, ourSeconds, megabytes / ourSeconds, peerSeconds, megabytes / peerSeconds,
        ourSeconds / peerSeconds,
        status == 0 && theirs == ours ? "same digest" : "md5sum DIFFERS or failed");
    fs::remove(path);
    fs::remove(peerOutput);
}

}  // namespace

// The quick run has 100 connections, 10,000 paced and 2,000 unpaced datagrams, but its MD5 file
// shrinks only to an eighth, 128 MiB. The flag is recognised only as the first argument.
int main(int argc, char** argv)
{
    const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
    const int scale = quick ? 10 : 1;

    // A thousand connections need a thousand descriptors on each side.
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    // Both ends of each connection live in this process and count against its one limit. Raising
    // the soft limit to the hard one needs no privilege.
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);

    std::printf(
        "Vantel engine flood over 127.0.0.1: buffer %d kB, every event logged in full, captures "
        "on\n",
        BufferSize / 1024);
    {
        // FloodTcp must come first, as it reads the counters as totals. Leaving this block stops
        // the engine and deletes the captures before the MD5 part begins.
        Bench bench;
        FloodTcp(bench, 1000 / scale, 20, 1000);
        FloodUdp(bench, 100000 / scale, 10, 200, 32);
        // Without pacing a sender outruns any receive buffer; this shows by how much.
        FloodUdp(bench, 20000 / scale, 10, 200, 0);
    }
    // Read before the MD5 run, so that work does not count. The peak is a high-water mark, so the
    // engine's end does not lower it.
    std::printf(
        "Peak memory of the benchmark process (engine, its queue and the clients): %.1f MB\n",
        suite::bench::PeakResidentKib() / 1024.0);
    Md5OfLargeFile(quick ? (1LL << 27) : (1LL << 30));
    return 0;
}
