// Vantel's display filter under traffic, in a real X server:
//
//   xvfb-run -a build/bin/vantel_main_window_bench --filter [--rate N] [--seconds N] [--events N]
//
// The log first holds --events events (default 100,000; six lines each, as a datagram's block).
// A sender sends --rate datagrams a second (default 10,000), one in ten holding the filter's
// text: for --seconds (default 10) without a filter, then for as long again with one. The filter
// is typed when the second half starts, so the log held by then is searched on a worker while
// the traffic goes on, and changed halfway through it, so it is searched again. A 5 ms timer on
// the window measures the longest stall of its event loop in each half; the half without a
// filter shows what the machine itself costs. Printed as one line:
// "filter: ... longest stall N ms" (goal: at most 100 ms).

#include "bench/sniffer/main_window/filter_bench.h"

#include "bench/sniffer/main_window/bench_traffic.h"
#include "bench/support/gui/stall_meter.h"
#include "sniffer/gui/log_pane.h"
#include "sniffer/gui/log_view.h"
#include "sniffer/gui/main_window.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

using namespace vantel;

namespace {

using Clock = std::chrono::steady_clock;

/// Datagram N of the flood, 64 bytes; one in ten holds "needle".
std::string Payload(long n)
{
    std::string payload = "datagram " + std::to_string(n) + (n % 10 == 0 ? " needle" : " hay");
    payload.resize(64, '.');
    return payload;
}

struct FilterOptions {
    int rate = 10000;
    int seconds = 10;
    long events = 100000;
};

class FilterBenchApp : public wxApp {
public:
    explicit FilterBenchApp(FilterOptions options) : options_(options) {}

    bool OnInit() override
    {
        window_ = new MainWindow;
        window_->Show();
        port_ = bench::FreePort(SOCK_DGRAM);
        window_->Settings().protocol = SnifferProtocol::UDP;
        window_->Settings().port = port_;
        window_->Settings().interfaceAddress = "127.0.0.1";
        wxCommandEvent start(wxEVT_MENU, MainWindow::StartId);
        window_->ProcessWindowEvent(start);
        stalls_.OnTick([this] { Tick(); });
        stalls_.Start();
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
    // Events shaped as the engine writes a datagram's block: header, digest, time, a dump row
    // and two empty lines.
    void FillLog()
    {
        std::string batch;
        std::vector<std::size_t> ends;
        for (long event = 0; event < options_.events;) {
            batch.clear();
            ends.clear();
            for (int i = 0; i < 2000 && event < options_.events; ++i, ++event) {
                batch += "127.0.0.1 : " + std::to_string(1024 + event % 60000) +
                         " Length = 10 bytes\n"
                         "MD5 = 0123456789ABCDEF0123456789ABCDEF\n"
                         "---- 12/18/26 04:00:00.000\n"
                         "0000   68 65 6C 64 20 65 76 65 6E 74                     held event"
                         "      \n\n\n";
                ends.push_back(batch.size());
            }
            window_->LogArea().AppendBatch(batch, ends, 0);
        }
    }

    void Tick()
    {
        if (drained_)
            return;
        if (!sender_.joinable()) {
            // Start clears the log: the events held before the traffic go in once it listens.
            if (!window_->GetStatusBar()->GetStatusText(0).Contains("Listening"))
                return;
            FillLog();
            startedAt_ = Clock::now();
            sending_ = true;
            sender_ = std::thread([this] {
                sent_ =
                    bench::SendPaced(port_, options_.rate, 2 * options_.seconds, stop_, Payload);
                sending_ = false;
            });
            return;
        }
        const auto now = Clock::now();
        const std::chrono::duration<double> elapsed = now - startedAt_;
        const bool filtered = elapsed.count() >= options_.seconds;
        if (sending_ && lastTick_) {
            const double gap =
                std::chrono::duration<double, std::milli>(now - *lastTick_ - stalls_.Interval())
                    .count();
            double& longest = filtered ? longestFiltered_ : longestUnfiltered_;
            longest = std::max(longest, gap);
        }
        lastTick_ = now;
        // The second half has a filter, typed as it starts and changed halfway through it: the
        // log held each time is searched again while the traffic goes on.
        if (filterChanges_ == 0 && filtered) {
            window_->FilterField().SetValue("needle");
            filterChanges_ = 1;
        } else if (filterChanges_ == 1 && elapsed.count() >= 1.5 * options_.seconds) {
            window_->FilterField().SetValue("needle.");
            filterChanges_ = 2;
        }
        if (sending_)
            return;
        if (!drainStart_)
            drainStart_ = now;
        const long hits = bench::NumberBefore(window_->GetStatusBar()->GetStatusText(2), "Hits");
        if ((hits >= sent_ && !window_->LogArea().IsScanning()) ||
            now - *drainStart_ > std::chrono::seconds(10)) {
            drained_ = true;
            stalls_.Stop();
            CallAfter([this, hits] { Report(hits); });
        }
    }

    void Report(long hits)
    {
        const std::string status = window_->LogArea().FilterStatus();
        std::printf(
            "filter: %d events/s for %d s with a filter set (typed and changed during the "
            "traffic, over %ld events held before it); sent %ld, handled %ld; %s; longest stall "
            "%.0f ms (the same traffic without a filter: %.0f ms; goal: at most 100 ms)\n",
            options_.rate, options_.seconds, options_.events, sent_.load(), hits, status.c_str(),
            std::max(0.0, longestFiltered_), std::max(0.0, longestUnfiltered_));
        window_->Close(true);
    }

    FilterOptions options_;
    MainWindow* window_ = nullptr;
    std::uint16_t port_ = 0;
    suite::bench::StallMeter stalls_;
    Clock::time_point startedAt_;
    std::optional<Clock::time_point> drainStart_;
    int filterChanges_ = 0;
    std::optional<Clock::time_point> lastTick_;
    double longestUnfiltered_ = 0;  // ms beyond the meter's interval
    double longestFiltered_ = 0;
    std::thread sender_;
    std::atomic<bool> sending_{false};
    std::atomic<bool> stop_{false};
    std::atomic<long> sent_{0};
    bool drained_ = false;
};

}  // namespace

wxApp* NewFilterBenchApp(int argc, char** argv)
{
    FilterOptions options;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--rate") == 0)
            options.rate = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--seconds") == 0)
            options.seconds = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--events") == 0)
            options.events = std::atol(argv[i + 1]);
    }
    return new FilterBenchApp(options);
}
