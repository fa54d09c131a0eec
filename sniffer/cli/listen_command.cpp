// vantel-cli listen: the main window's listener without the window. The log goes to standard
// output line for line as the window shows it; state changes and failures go to standard error.

#include "sniffer/cli/commands.h"
#include "sniffer/engine/event_dispatcher.h"
#include "sniffer/engine/log_sink.h"
#include "sniffer/engine/settings_checks.h"
#include "sniffer/engine/sniffer_engine.h"
#include "sniffer/engine/sniffer_settings.h"

#include "sniffer/hexedit/hex_preset_file.h"

#include "suite/interrupt_canceller.h"

#include <limits.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string_view>

namespace vantel {
namespace {

const char UsageText[] =
    "Usage: vantel-cli listen [OPTIONS]\n"
    "\n"
    "Listens on one local TCP or UDP port, or for ICMP messages, and writes every connection,\n"
    "payload (with its MD5 digest, timestamp and hex/text dump), disconnection and error to\n"
    "standard output, as Vantel's window does, until Ctrl+C.\n"
    "\n"
    "Options:\n"
    "  --protocol tcp|udp|icmp  what to listen for (default tcp; icmp needs root or the group "
    "vantel-icmp)\n"
    "  --port N                 local TCP or UDP port, 0 to 65535 (default 80)\n"
    "  --interface ADDRESS      IPv4 or IPv6 address of the local interface (default: all,\n"
    "                           IPv4 and IPv6)\n"
    "  --buffer-size KB         receive buffer and largest payload in kB, 1 to 63 (default 16)\n"
    "  --captures FOLDER        append every payload to a capture file per source in FOLDER\n"
    "  --echo                   send every payload back to its source\n"
    "  --on-connect FILE        send the bytes of FILE to every new TCP connection\n"
    "  --on-data FILE           send the bytes of FILE in answer to every payload (not with "
    "--echo)\n"
    "  --hide-requests          leave TCP connection requests out of the log\n"
    "  --hide-connects          leave TCP connections out of the log (and send no --on-connect "
    "data)\n"
    "  --hide-disconnects       leave TCP disconnections out of the log\n"
    "  --hide-errors            leave listener errors out of the log\n"
    "  -h, --help               show this help\n"
    "\n"
    "Exit status: 0 after Ctrl+C or SIGTERM, 1 when listening cannot start, 2 on a bad command "
    "line.\n";

// The log on standard output. Written without stdio so that a reader who stops reading cannot
// hold the program for ever: each write waits for room a moment at a time and gives up once
// the program was asked to end. Lines not yet written are then lost; capture files are not.
class StandardOutputLog : public LogSink {
public:
    void AppendLines(const std::vector<std::string>& lines) override
    {
        std::string block;
        for (const std::string& line : lines) {
            block += line;
            block += '\n';
        }
        Write(block);
    }
    void Clear() override {}

    /// From any thread: writes stop now, and later ones are skipped.
    void Abandon() { abandoned_ = true; }

private:
    void Write(std::string_view bytes)
    {
        // A pipe with room for PIPE_BUF bytes takes a write of at most that many without blocking.
        while (!bytes.empty() && !abandoned_) {
            pollfd output{STDOUT_FILENO, POLLOUT, 0};
            const int ready = ::poll(&output, 1, 100);
            if (ready < 0 && errno != EINTR)
                return;
            if (ready <= 0)
                continue;
            if ((output.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0)
                return;  // nobody will read
            const ssize_t count =
                ::write(STDOUT_FILENO, bytes.data(), std::min<std::size_t>(bytes.size(), PIPE_BUF));
            if (count < 0) {
                if (errno == EINTR || errno == EAGAIN)
                    continue;
                return;
            }
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
    }

    std::atomic<bool> abandoned_{false};
};

class StandardErrorView : public SnifferView {
public:
    void ListenerStateChanged(const ListenerState& state) override
    {
        Print(state.listenerPanel);
        panel_ = state.listenerPanel;
    }
    // A failed start puts its text in the panel and in a box: the window shows both, but on one
    // stream it would be the same line twice.
    void ShowStartError(const std::string& text) override
    {
        failed = true;
        if (text != panel_)
            Print(text);
    }
    void ShowApplicationError(const std::string& text) override { Print(text); }
    bool failed = false;

private:
    std::string panel_;  ///< the panel's text printed last

    static void Print(const std::string& text)
    {
        if (!text.empty())
            std::fprintf(stderr, "%s\n", text.c_str());
    }
};

// The same checked reader as the configuration form's: a regular file of at most 1 MiB, so a
// FIFO cannot hold the start and /dev/zero cannot fill the memory.
std::string ReadPresetFile(const std::string& path)
{
    try {
        return ReadHexPresetFile(path);
    } catch (const HexPresetFileError& error) {
        throw suite::UsageError(error.what());
    }
}

SnifferSettings ParseSettings(const suite::CommandArguments& arguments)
try {
    arguments.Operands(0);
    SnifferSettings settings;
    if (const auto protocol = arguments.Value("--protocol")) {
        if (*protocol == "tcp" || *protocol == "TCP")
            settings.protocol = SnifferProtocol::TCP;
        else if (*protocol == "udp" || *protocol == "UDP")
            settings.protocol = SnifferProtocol::UDP;
        else if (*protocol == "icmp" || *protocol == "ICMP")
            settings.protocol = SnifferProtocol::ICMP;
        else
            throw suite::UsageError("unknown protocol '" + *protocol + "' (tcp, udp or icmp)");
    }
    if (const auto port = arguments.Value("--port"))
        settings.port = CheckPortText(*port);
    if (const auto address = arguments.Value("--interface"))
        settings.interfaceAddress = *address;
    if (const auto size = arguments.Value("--buffer-size"))
        settings.bufferSize = CheckBufferSizeText(*size);
    if (const auto folder = arguments.Value("--captures")) {
        settings.captureFolder = CheckCaptureFolder(*folder);
        settings.saveCaptures = true;
    }
    settings.echoData = arguments.Has("--echo");
    settings.showRequests = !arguments.Has("--hide-requests");
    settings.showConnects = !arguments.Has("--hide-connects");
    settings.showDisconnects = !arguments.Has("--hide-disconnects");
    settings.showErrors = !arguments.Has("--hide-errors");
    const std::string onConnectFile = arguments.Value("--on-connect").value_or("");
    const std::string onDataFile = arguments.Value("--on-data").value_or("");
    // As in the configuration form: on-connect bytes go only with connection messages shown,
    // and answer bytes only when not echoing. Here a contradiction is an error, not a silent drop.
    if (!onConnectFile.empty()) {
        if (!settings.showConnects)
            throw suite::UsageError("--on-connect cannot go with --hide-connects");
        const std::string bytes = ReadPresetFile(onConnectFile);
        if (!bytes.empty())
            settings.onConnectData.push_back(bytes);
    }
    if (!onDataFile.empty()) {
        if (settings.echoData)
            throw suite::UsageError("--on-data cannot go with --echo");
        const std::string bytes = ReadPresetFile(onDataFile);
        if (!bytes.empty())
            settings.onDataInData.push_back(bytes);
    }
    return settings;
} catch (const SettingsError& error) {
    throw suite::UsageError(error.what());
}

int RunListen(const suite::CommandArguments& arguments)
{
    const SnifferSettings settings = ParseSettings(arguments);

    // Ctrl+C and SIGTERM end the listening, its normal way to stop: the log is left and the
    // dispatcher's loop ends. Made before the engine, whose network thread must not take them.
    QueuedDispatcher dispatcher;
    StandardOutputLog log;
    suite::CancelToken end;
    const suite::InterruptCanceller interrupts(end);
    const suite::CancelToken::ScopedWaker stop(end, [&] {
        log.Abandon();
        dispatcher.Quit();
    });
    StandardErrorView view;
    SnifferEngine engine(dispatcher, log, view);
    engine.Settings() = settings;
    engine.Start();
    if (view.failed)
        return suite::ExitFailure;
    if (settings.protocol != SnifferProtocol::ICMP && settings.port == 0)
        std::fprintf(stderr, "Bound to port %u\n", static_cast<unsigned>(engine.ListeningPort()));

    dispatcher.Run();

    // What arrived before the end still reaches its capture file; its lines are dropped.
    engine.KeepCapturesOnly();
    dispatcher.RunPending();
    engine.Stop();
    std::fprintf(stderr, "%s\n", engine.HitsPanelText().c_str());
    return suite::ExitSuccess;
}

}  // namespace

const suite::CliCommand ListenCommand{
    .name = "listen",
    .summary = "listen on a TCP or UDP port or for ICMP and log every event to standard output",
    .help = UsageText,
    .options = {.flags = {"--echo", "--hide-requests", "--hide-connects", "--hide-disconnects",
                          "--hide-errors"},
                .valued = {"--protocol", "--port", "--interface", "--buffer-size", "--captures",
                           "--on-connect", "--on-data"}},
    .run = &RunListen,
};

}  // namespace vantel
