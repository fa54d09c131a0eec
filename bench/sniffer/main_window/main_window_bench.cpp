// Vantel's main window under traffic, in a real X server:
//
//   xvfb-run -a build/bin/vantel_main_window_bench [--rate N] [--seconds N] [--lines N]
//       [--megabytes N] [--traffic | --sources | --bulk]
//   xvfb-run -a build/bin/vantel_main_window_bench --filter [...]   (see filter_bench.cpp)
//
// 1. A sender thread sends --rate datagrams a second (default 10,000) of 64 bytes to the
//    window's UDP listener for --seconds (default 60), paced every millisecond. A 5 ms timer on
//    the window measures its own lateness: the longest stall of the event loop.
//    The process's growth in memory is set against the text of the log.
// 2. The log is cleared and filled with --lines lines (default 1,000,000) in batches as the
//    engine would; Find (a text at the end, and one that is absent), Select All and Save are
//    timed on it: the window thread's share and the worker's.
// 3. and 4. --sources and --bulk (load_parts.h), each in a process of its own; without any of
//    --traffic, --sources or --bulk all three run, one after the other.
// Goals printed beside the figures: no stall over 100 ms, nothing lost, memory at most twice
// the log's text.

#include "bench/sniffer/main_window/bench_traffic.h"
#include "bench/sniffer/main_window/filter_bench.h"
#include "bench/sniffer/main_window/load_parts.h"
#include "bench/support/gui/stall_meter.h"
#include "bench/support/process_memory.h"
#include "sniffer/engine/log_text_file.h"
#include "sniffer/gui/log_view.h"
#include "sniffer/gui/main_window.h"
#include "sniffer/logbuffer/log_search.h"
#include "suite/cancel_token.h"
#include "suite/progress.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

using namespace vantel;

namespace {

using Clock = std::chrono::steady_clock;

/// Datagram N of the flood, 64 bytes.
std::string Payload(long n)
{
    std::string payload = "datagram " + std::to_string(n) + " of the paced flood";
    payload.resize(64, '.');
    return payload;
}

struct Options {
    int rate = 10000;
    int seconds = 60;
    long lines = 1000000;
};

/// Datagrams the log reported as left out.
long NotLogged(const std::string& log)
{
    long total = 0;
    const std::string marker = " not logged: the log could not keep up";
    for (std::size_t at = log.find(marker); at != std::string::npos;
         at = log.find(marker, at + 1)) {
        const std::size_t lineStart =
            log.rfind('\n', at) == std::string::npos ? 0 : log.rfind('\n', at) + 1;
        total += std::stol(log.substr(lineStart, at - lineStart));
    }
    return total;
}

template <typename F>
double Milliseconds(F&& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class BenchApp : public wxApp {
public:
    explicit BenchApp(Options options) : options_(options) {}

    bool OnInit() override
    {
        window_ = new MainWindow;
        window_->Show();
        residentAtStart_ = suite::bench::ResidentBytes();
        port_ = bench::FreePort(SOCK_DGRAM);
        window_->Settings().protocol = SnifferProtocol::UDP;
        window_->Settings().port = port_;
        window_->Settings().interfaceAddress = "127.0.0.1";
        wxCommandEvent start(wxEVT_MENU, MainWindow::StartId);
        window_->ProcessWindowEvent(start);

        // The traffic is what is measured; the meter's ticks also notice when it is over.
        stalls_.Watch([this] { return sending_.load(); });
        stalls_.OnTick([this] { WaitForTheLastEvents(); });
        stalls_.Start();
        sender_ = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the listener opens
            sent_ = bench::SendPaced(port_, options_.rate, options_.seconds, stop_, Payload);
            sending_ = false;
        });
        return true;
    }

    int OnExit() override
    {
        stop_ = true;
        if (sender_.joinable())
            sender_.join();
        return wxApp::OnExit();
    }

private:
    void WaitForTheLastEvents()
    {
        if (sending_ || drained_)
            return;
        // Traffic is over: wait until the engine has handed everything over.
        const auto now = Clock::now();
        if (!drainStart_)
            drainStart_ = now;
        const long hits = bench::NumberBefore(window_->GetStatusBar()->GetStatusText(2), "Hits");
        if (hits >= sent_ || now - *drainStart_ > std::chrono::seconds(5)) {
            drained_ = true;
            stalls_.Stop();
            CallAfter([this, hits] { Report(hits); });
        }
    }

    void Report(long hits)
    {
        LogView& log = window_->Log();
        // Measured before the copy of the log's text below, which is the benchmark's own.
        const double grown = static_cast<double>(suite::bench::ResidentBytes()) -
                             static_cast<double>(residentAtStart_);
        const std::string text = log.LogText();
        const long notLogged = NotLogged(text);
        std::printf("Traffic: %d datagrams/s for %d s\n", options_.rate, options_.seconds);
        std::printf(
            "  sent %ld, handled %ld, logged %ld, left out of the log %ld (goal: nothing lost)\n",
            sent_.load(), hits, hits - notLogged, notLogged);
        // How late the loop ran at worst: the longest gap beyond the meter's own interval.
        const double longestStall =
            std::max(0.0, std::chrono::duration<double, std::milli>(stalls_.LongestWatchedGap() -
                                                                    stalls_.Interval())
                              .count());
        std::printf("  longest event-loop stall %.1f ms (goal: at most 100 ms)\n", longestStall);
        std::printf("  log after the traffic: %zu lines, %.1f MB\n", log.LogLineCount(),
                    static_cast<double>(text.size()) / (1024.0 * 1024.0));

        std::printf(
            "  memory: the process grew by %.1f MB for %.1f MB of log text, %.1f bytes a line: "
            "%.2f x the "
            "text (goal: at most 2 x)\n",
            grown / (1024.0 * 1024.0), static_cast<double>(text.size()) / (1024.0 * 1024.0),
            grown / static_cast<double>(log.LogLineCount()),
            grown / static_cast<double>(text.size()));

        // A log of exactly the asked number of lines, in batches shaped like the engine's.
        log.ClearLog();
        std::string batch;
        for (long line = 0; line < options_.lines;) {
            batch.clear();
            for (int i = 0; i < 5000 && line < options_.lines; ++i, ++line)
                batch += "127.0.0.1 : 40000 Length = 64 bytes  line " + std::to_string(line) + "\n";
            log.AppendBatch(batch, 0);
        }
        log.AppendBatch("the last line\n", 0);
        std::printf("Log of %zu lines, %.1f MB of text\n", log.LogLineCount(),
                    static_cast<double>(log.TextLength()) / (1024.0 * 1024.0));

        // Find and Save: the window thread only takes a snapshot; the worker does the rest.
        log.SetSelection(0, 0);
        suite::CancelToken cancel;
        LogSnapshot snapshot;
        const double takeSnapshot = Milliseconds([&] { snapshot = log.Snapshot(); });
        std::optional<LogMatch> found;
        const double findEnd =
            Milliseconds([&] { found = FindInLog(snapshot, {"the last line"}, 0, cancel); });
        const double findAbsent =
            Milliseconds([&] { FindInLog(snapshot, {"never in the log"}, 0, cancel); });
        const double findCase = Milliseconds([&] {
            FindInLog(snapshot, {"never in the log", true, true}, 0, cancel);
        });
        const double selectFound = Milliseconds([&] {
            log.SelectFound(snapshot, found->begin, found->end);
            log.Update();
        });
        const double selectAll = Milliseconds([&] {
            log.SelectAll();
            log.Update();
        });
        const std::filesystem::path saved =
            std::filesystem::temp_directory_path() / "vantel-bench-log.txt";
        suite::IgnoredProgress progress;
        std::vector<std::string_view> pieces;
        const double savePieces = Milliseconds([&] {
            snapshot = log.Snapshot();
            pieces = snapshot.Views();
        });
        const double save =
            Milliseconds([&] { SaveLogText(saved.string(), pieces, cancel, progress); });
        std::filesystem::remove(saved);
        std::printf(
            "  Find (worker): at the end %.1f ms, absent text %.1f ms, absent text matching case "
            "%.1f ms\n",
            findEnd, findAbsent, findCase);
        std::printf(
            "  window thread: snapshot %.3f ms, select and show the match %.1f ms, Select All and "
            "repaint %.1f ms\n",
            takeSnapshot, selectFound, selectAll);
        std::printf("  Save: %.3f ms on the window thread, %.1f ms to write it (worker)\n",
                    savePieces, save);
        window_->Close(true);
    }

    Options options_;
    MainWindow* window_ = nullptr;
    std::uint16_t port_ = 0;
    suite::bench::StallMeter stalls_;
    std::optional<Clock::time_point> drainStart_;
    std::uint64_t residentAtStart_ = 0;
    std::thread sender_;
    std::atomic<bool> sending_{true};
    std::atomic<bool> stop_{false};
    std::atomic<long> sent_{0};
    bool drained_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--filter") == 0) {
            wxApp::SetInstance(NewFilterBenchApp(argc, argv));
            return wxEntry(argc, argv);
        }
    Options options;
    bench::SourcesOptions sources;
    bench::BulkOptions bulk;
    enum class Part { Traffic, Sources, Bulk } part = Part::Traffic;
    bool onePart = false;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--sources") == 0) {
            part = Part::Sources;
            onePart = true;
        } else if (std::strcmp(argv[i], "--bulk") == 0) {
            part = Part::Bulk;
            onePart = true;
        } else if (std::strcmp(argv[i], "--traffic") == 0) {
            onePart = true;
        } else if (hasValue && std::strcmp(argv[i], "--megabytes") == 0) {
            bulk.megabytes = std::atol(argv[++i]);
        } else if (hasValue && std::strcmp(argv[i], "--rate") == 0) {
            options.rate = std::atoi(argv[++i]);
        } else if (hasValue && std::strcmp(argv[i], "--seconds") == 0) {
            options.seconds = std::atoi(argv[++i]);
        } else if (hasValue && std::strcmp(argv[i], "--lines") == 0) {
            options.lines = std::atol(argv[++i]);
        }
    }
    int argc0 = 1;
    switch (part) {
        case Part::Sources:
            wxApp::SetInstance(bench::NewSourcesBench(sources));
            return wxEntry(argc0, argv);
        case Part::Bulk:
            wxApp::SetInstance(bench::NewBulkBench(bulk));
            return wxEntry(argc0, argv);
        case Part::Traffic:
            break;
    }
    wxApp::SetInstance(new BenchApp(options));
    const int status = wxEntry(argc0, argv);
    if (onePart || status != 0)
        return status;
    // The other parts each in a process of its own: the peak memory figure is the part's.
    for (const char* other : {"--sources", "--bulk"}) {
        std::fflush(stdout);
        const std::string command = "'" + std::string(argv[0]) + "' " + other + " --megabytes " +
                                    std::to_string(bulk.megabytes);
        if (std::system(command.c_str()) != 0)
            return 1;
    }
    return 0;
}
