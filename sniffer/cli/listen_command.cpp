// vantel-cli listen: the main window's listener without the window. The log goes to standard
// output line for line as the window shows it; state changes and failures go to standard error.

#include "event_dispatcher.h"
#include "log_sink.h"
#include "option_value.h"
#include "sniffer_engine.h"
#include "sniffer_settings.h"

#include "suite/command_line.h"

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

const char kUsage[] =
    "Usage: vantel-cli listen [OPTIONS]\n"
    "\n"
    "Listens on one local TCP or UDP port, or for ICMP messages, and writes every connection,\n"
    "payload (with its MD5 digest, timestamp and hex/text dump), disconnection and error to\n"
    "standard output, as Vantel's window does, until Ctrl+C.\n"
    "\n"
    "Options:\n"
    "  --protocol tcp|udp|icmp  what to listen for (default tcp; icmp needs root or CAP_NET_RAW)\n"
    "  --port N                 local TCP or UDP port, 0 to 65535 (default 80)\n"
    "  --interface ADDRESS      dotted IPv4 address of the local interface (default: all)\n"
    "  --buffer-size KB         receive buffer and largest payload in kB, 1 to 63 (default 16)\n"
    "  --captures FOLDER        append every payload to a capture file per source in FOLDER\n"
    "  --echo                   send every payload back to its source\n"
    "  --on-connect FILE        send the bytes of FILE to every new TCP connection\n"
    "  --on-data FILE           send the bytes of FILE in answer to every payload (not with --echo)\n"
    "  --hide-requests          leave TCP connection requests out of the log\n"
    "  --hide-connects          leave TCP connections out of the log (and send no --on-connect data)\n"
    "  --hide-disconnects       leave TCP disconnections out of the log\n"
    "  --hide-errors            leave listener errors out of the log\n"
    "  -h, --help               show this help\n"
    "\n"
    "Exit status: 0 after Ctrl+C or SIGTERM, 1 when listening cannot start, 2 on a bad command line.\n";

class StandardOutputLog : public LogSink {
public:
    void AppendLines(const std::vector<std::string>& lines) override
    {
        for (const std::string& line : lines) {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
        }
        std::fflush(stdout);
    }
    void Clear() override {}
};

class StandardErrorView : public SnifferView {
public:
    void ListenerStateChanged(const ListenerState& state) override { Print(state.listenerPanel); }
    void ShowStartError(const std::string& text) override { failed = true, Print(text); }
    void ShowApplicationError(const std::string& text) override { Print(text); }
    bool failed = false;

private:
    static void Print(const std::string& text)
    {
        if (!text.empty()) std::fprintf(stderr, "%s\n", text.c_str());
    }
};

int ParseNumber(const std::string& text, int low, int high, const char* message)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        throw suite::UsageError(message);
    const int value = std::stoi(text);
    if (value < low || value > high) throw suite::UsageError(message);
    return value;
}

std::string ReadPresetFile(const std::string& path)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) throw suite::UsageError("cannot read " + path);
    std::string bytes;
    char block[4096];
    std::size_t count = 0;
    while ((count = std::fread(block, 1, sizeof block, file.get())) > 0) bytes.append(block, count);
    if (std::ferror(file.get())) throw suite::UsageError("cannot read " + path);
    return bytes;
}

SnifferSettings ParseSettings(const std::vector<std::string>& arguments)
{
    SnifferSettings settings;
    std::string onConnectFile;
    std::string onDataFile;
    for (std::size_t i = 0; i < arguments.size();) {
        std::string value;
        if (TakeOption(arguments, i, "--protocol", value)) {
            if (value == "tcp" || value == "TCP")
                settings.protocol = SnifferProtocol::TCP;
            else if (value == "udp" || value == "UDP")
                settings.protocol = SnifferProtocol::UDP;
            else if (value == "icmp" || value == "ICMP")
                settings.protocol = SnifferProtocol::ICMP;
            else
                throw suite::UsageError("unknown protocol '" + value + "' (tcp, udp or icmp)");
        } else if (TakeOption(arguments, i, "--port", value)) {
            settings.port = ParseNumber(value, 0, 65535, "Invalid port number.");
        } else if (TakeOption(arguments, i, "--interface", value)) {
            settings.interfaceAddress = value;
        } else if (TakeOption(arguments, i, "--buffer-size", value)) {
            const bool number = !value.empty() && value.size() < 9 && value.find_first_not_of("0123456789") == std::string::npos;
            if (number && std::stoi(value) > 63) throw suite::UsageError("Maximum buffer size is 63kb.");
            settings.bufferSize = ParseNumber(value, 1, 63, "Invalid buffer size.") * 1024;
        } else if (TakeOption(arguments, i, "--captures", value)) {
            std::error_code error;
            if (value.empty() || !std::filesystem::is_directory(value, error)) throw suite::UsageError("Invalid directory.");
            settings.saveCaptures = true;
            settings.captureFolder = value.back() == '/' ? value : value + "/";
        } else if (TakeOption(arguments, i, "--on-connect", value)) {
            onConnectFile = value;
        } else if (TakeOption(arguments, i, "--on-data", value)) {
            onDataFile = value;
        } else {
            const std::string& flag = arguments[i++];
            if (flag == "--echo")
                settings.echoData = true;
            else if (flag == "--hide-requests")
                settings.showRequests = false;
            else if (flag == "--hide-connects")
                settings.showConnects = false;
            else if (flag == "--hide-disconnects")
                settings.showDisconnects = false;
            else if (flag == "--hide-errors")
                settings.showErrors = false;
            else
                throw suite::UsageError("unknown option '" + flag + "'");
        }
    }
    // As in the configuration form: on-connect bytes go only with connection messages shown,
    // and answer bytes only when not echoing. Here a contradiction is an error, not a silent drop.
    if (!onConnectFile.empty()) {
        if (!settings.showConnects) throw suite::UsageError("--on-connect cannot go with --hide-connects");
        const std::string bytes = ReadPresetFile(onConnectFile);
        if (!bytes.empty()) settings.onConnectData.push_back(bytes);
    }
    if (!onDataFile.empty()) {
        if (settings.echoData) throw suite::UsageError("--on-data cannot go with --echo");
        const std::string bytes = ReadPresetFile(onDataFile);
        if (!bytes.empty()) settings.onDataInData.push_back(bytes);
    }
    return settings;
}

int RunListen(const std::vector<std::string>& arguments)
{
    const SnifferSettings settings = ParseSettings(arguments);

    // Ctrl+C and SIGTERM are taken by one waiting thread; every other thread (the listener's
    // network thread included) inherits the blocked mask.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    QueuedDispatcher dispatcher;
    StandardOutputLog log;
    StandardErrorView view;
    SnifferEngine engine(dispatcher, log, view);
    engine.Settings() = settings;
    engine.Start1Click();
    if (view.failed) return suite::ExitFailure;
    if (settings.protocol != SnifferProtocol::ICMP && settings.port == 0)
        std::fprintf(stderr, "Bound to port %u\n", static_cast<unsigned>(engine.ListeningPort()));

    std::thread waiter([&] {
        int signal = 0;
        sigwait(&endSignals, &signal);
        dispatcher.Quit();
    });
    dispatcher.Run();
    waiter.join();

    engine.Stop1Click();
    std::fprintf(stderr, "%s\n", engine.HitsPanelText().c_str());
    return suite::ExitSuccess;
}

const suite::RegisterCliCommand registered{{
    .name = "listen",
    .summary = "listen on a TCP or UDP port or for ICMP and log every event to standard output",
    .help = kUsage,
    .run = &RunListen,
}};

}  // namespace
