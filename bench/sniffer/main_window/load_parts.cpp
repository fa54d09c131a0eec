#include "bench/sniffer/main_window/load_parts.h"

#include "bench/sniffer/main_window/bench_traffic.h"
#include "bench/support/gui/stall_meter.h"
#include "bench/support/process_memory.h"
#include "sniffer/gui/address_list.h"
#include "sniffer/gui/log_view.h"
#include "sniffer/gui/main_window.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <wx/statusbr.h>
#include <wx/utils.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace vantel::bench {

namespace {

using Clock = std::chrono::steady_clock;

/// The hit counter panel: "<hits> Hits from <addresses> IPs".
std::pair<long, long> HitsAndAddresses(const MainWindow& window)
{
    // Both stay 0 while the panel does not begin with a number, so a caller sees nothing counted
    // yet. "120 Hits from 7 IPs" gives {120, 7}.
    long hits = 0;
    long addresses = 0;
    std::sscanf(window.GetStatusBar()->GetStatusText(2).utf8_str().data(), "%ld Hits from %ld IPs",
                &hits, &addresses);
    return {hits, addresses};
}

double LongestStallMs(const suite::bench::StallMeter& meter)
{
    // Punctual ticks are still one interval apart, so the interval is taken off: at the default 5
    // ms, a watched gap of 47 ms is a stall of 42 ms. With no watched gap the difference is -5 ms,
    // which max turns into 0.
    return std::max(
        0.0, std::chrono::duration<double, std::milli>(meter.LongestWatchedGap() - meter.Interval())
                 .count());
}

void StartListening(MainWindow& window, SnifferProtocol protocol, std::uint16_t port)
{
    // The settings go in before the menu event, because ProcessWindowEvent runs the handler before
    // it returns.
    window.Settings().protocol = protocol;
    window.Settings().port = port;
    window.Settings().interfaceAddress = "127.0.0.1";
    wxCommandEvent start(wxEVT_MENU, MainWindow::StartId);
    window.ProcessWindowEvent(start);
}

// One datagram from each of `sources` addresses of 127/8, spread evenly over `seconds`. One
// socket sends them all, each with its own source address (all of 127/8 is this machine).
long SendFromManySources(std::uint16_t port, const SourcesOptions& options)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    long sent = 0;
    const auto start = Clock::now();
    while (sent < options.sources) {
        // The clock decides how many are due, so a late wake-up is made good by a larger burst.
        // With 30,000 sources over 1 s, 0.1 s in gives 3,000 + 1; the extra one sends the first
        // datagram at once, and min stops at the last source.
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        const long due = std::min<long>(
            options.sources, static_cast<long>(elapsed / options.seconds * options.sources) + 1);
        for (; sent < due; ++sent) {
            // 127.2.0.1 onwards, skipping host parts 0 and 255.
            const std::uint32_t host = static_cast<std::uint32_t>(sent);
            in_pktinfo from{};
            from.ipi_spec_dst.s_addr =
                htonl((127u << 24) | (2u << 16) | ((host / 254) << 8) | (1 + host % 254));
            // The buffer is accessed as a cmsghdr, so it needs that type's alignment; CMSG_SPACE
            // includes the header and padding.
            alignas(cmsghdr) char control[CMSG_SPACE(sizeof from)] = {};
            const std::string payload = "source " + std::to_string(sent);
            iovec data{const_cast<char*>(payload.data()), payload.size()};
            msghdr message{};
            message.msg_name = &to;
            message.msg_namelen = sizeof to;
            message.msg_iov = &data;
            message.msg_iovlen = 1;
            message.msg_control = control;
            message.msg_controllen = sizeof control;
            // CMSG_FIRSTHDR reads msg_control and msg_controllen and gives null when no header
            // fits, so both are set before it.
            cmsghdr* header = CMSG_FIRSTHDR(&message);
            header->cmsg_level = IPPROTO_IP;
            header->cmsg_type = IP_PKTINFO;
            header->cmsg_len = CMSG_LEN(sizeof from);
            std::memcpy(CMSG_DATA(header), &from, sizeof from);
            ::sendmsg(fd, &message, 0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::close(fd);
    return sent;
}

class SourcesBench : public wxApp {
public:
    explicit SourcesBench(SourcesOptions options) : options_(options) {}

    bool OnInit() override
    {
        window_ = new MainWindow;
        window_->Show();
        const std::uint16_t port = FreePort(SOCK_DGRAM);
        StartListening(*window_, SnifferProtocol::UDP, port);
        // Gaps count only once started_ is set, which keeps the window's opening and the sender's
        // pause out of the stall figure. done_ needs no atomic: only the window thread touches it.
        meter_.Watch([this] { return started_ && !done_; });
        meter_.OnTick([this] { CheckCounted(); });
        meter_.Start();
        sender_ = std::thread([this, port] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the listener opens
            started_ = true;
            const auto start = Clock::now();
            sent_ = SendFromManySources(port, options_);
            sendingSeconds_ = std::chrono::duration<double>(Clock::now() - start).count();
            sending_ = false;
        });
        return true;
    }

    int OnExit() override
    {
        // Destroying a joinable std::thread terminates the process, so a window closed early waits
        // here until the sender has finished.
        if (sender_.joinable())
            sender_.join();
        return wxApp::OnExit();
    }

private:
    void CheckCounted()
    {
        if (sending_ || done_)
            return;
        const auto now = Clock::now();
        if (!sendingEnded_)
            sendingEnded_ = now;
        const long addresses = HitsAndAddresses(*window_).second;
        // The counter and the list are separate checks, and both must reach sent_. If either falls
        // short, the run ends 30 s after the first tick that saw sending over, and Report prints
        // what was reached.
        if ((addresses >= sent_ && window_->AddressList().GetCount() >= sent_) ||
            now - *sendingEnded_ > std::chrono::seconds(30)) {
            // done_ keeps a later tick from queuing a second Report. The meter stops first because
            // Report's own work holds the window thread and would count as a stall; CallAfter lets
            // this tick return before that work begins.
            done_ = true;
            meter_.Stop();
            CallAfter([this] { Report(); });
        }
    }

    void Report()
    {
        const auto [counted, addresses] = HitsAndAddresses(*window_);
        const std::string log = window_->Log().LogText();
        long notLogged = 0;
        const std::string marker = " not logged: the log could not keep up";
        for (std::size_t at = log.find(marker); at != std::string::npos;
             at = log.find(marker, at + 1)) {
            // Without an earlier newline rfind gives npos, and npos + 1 wraps to 0, the start of
            // the log. A line "120 not logged: ..." adds 120; the line must begin with a number,
            // as std::stol throws otherwise.
            const std::size_t lineStart = log.rfind('\n', at) + 1;
            notLogged += std::stol(log.substr(lineStart, at - lineStart));
        }
        // Opening the list of every source draws only the rows on screen.
        SourceAddressList& list = window_->AddressList();
        const auto opening = Clock::now();
        list.Popup();
        // Update paints at once instead of waiting for the event loop, so the time includes the
        // drawing.
        list.GetPopupWindow()->Update();
        const double openMs =
            std::chrono::duration<double, std::milli>(Clock::now() - opening).count();
        list.Dismiss();
        std::printf(
            "sources: %ld sources sent one datagram each in %.2f s; %ld hits and %ld addresses "
            "counted, %u in the address list, %ld left out of the log and counted there "
            "(goal: all counted); opening the list %.1f ms; longest stall %.0f ms "
            "(goal: at most 100 ms)\n",
            sent_.load(), sendingSeconds_.load(), counted, addresses, list.GetCount(), notLogged,
            openMs, LongestStallMs(meter_));
        std::fflush(stdout);
        window_->Close(true);
    }

    SourcesOptions options_;
    MainWindow* window_ = nullptr;
    suite::bench::StallMeter meter_;
    std::thread sender_;
    std::atomic<bool> started_{false};
    std::atomic<bool> sending_{true};
    std::atomic<long> sent_{0};
    std::atomic<double> sendingSeconds_{0};
    std::optional<Clock::time_point> sendingEnded_;
    bool done_ = false;
};

class BulkBench : public wxApp {
public:
    explicit BulkBench(BulkOptions options) : options_(options) {}

    bool OnInit() override
    {
        window_ = new MainWindow;
        window_->Show();
        // Read before the listener starts, as the base against which the memory after Clear All is
        // shown.
        residentAtStart_ = suite::bench::ResidentBytes();
        const std::uint16_t port = FreePort(SOCK_STREAM);
        StartListening(*window_, SnifferProtocol::TCP, port);
        meter_.Watch([this] { return !done_; });
        meter_.OnTick([this] { CheckEnd(); });
        meter_.Start();
        // seconds_ counts from here to the tick that finds the disconnection, so it includes the
        // sender's 300 ms pause.
        start_ = Clock::now();
        sender_ = std::thread([this, port] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the listener opens
            Send(port);
            sending_ = false;
        });
        return true;
    }

    int OnExit() override
    {
        if (sender_.joinable())
            sender_.join();
        return wxApp::OnExit();
    }

private:
    void Send(std::uint16_t port)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
            ::close(fd);
            return;
        }
        std::string chunk(64 * 1024, '\0');
        // The phrase has 28 characters, so i % 28 never reaches its terminating null. There is no
        // newline in it, and 65,536 % 28 = 16, so each chunk ends 16 characters into the phrase.
        for (std::size_t i = 0; i < chunk.size(); ++i)
            chunk[i] = static_cast<char>("payload of the bulk sender, "[i % 28]);
        const long total = options_.megabytes * 1024 * 1024;
        while (sent_ < total) {
            // MSG_NOSIGNAL makes a closed connection return an error instead of raising SIGPIPE,
            // which would end the process. A short write counts only what went out and the next
            // send starts the chunk afresh, so sent_ passes total by less than one chunk.
            const ssize_t written = ::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
            if (written <= 0)
                break;
            sent_ += written;
        }
        ::close(fd);
    }

    void CheckEnd()
    {
        peakKib_ = std::max(peakKib_, suite::bench::PeakResidentKib());
        if (sending_ || done_)
            return;
        // The peer is done: wait for its disconnection at the end of the log.
        const LogBuffer& log = window_->Log().Buffer();
        bool disconnected = false;
        for (std::size_t back = 1; back <= std::min<std::size_t>(8, log.LineCount()); ++back)
            disconnected |=
                log.Line(log.LineCount() - back).find("TCP Disconnected") != std::string::npos;
        if (disconnected) {
            done_ = true;
            meter_.Stop();
            seconds_ = std::chrono::duration<double>(Clock::now() - start_).count();
            CallAfter([this] { Report(); });
        }
    }

    void Report()
    {
        LogView& log = window_->Log();
        // The peak, the log's size and its first line are taken before Clear All empties the log;
        // head is a copy, so it outlives the clearing.
        const long peakMb = suite::bench::PeakResidentKib() / 1024;
        const double logMb = static_cast<double>(log.TextLength()) / (1024.0 * 1024.0);
        const std::size_t lines = log.LogLineCount();
        const std::string head = log.Buffer().Line(0);
        wxCommandEvent clear(wxEVT_MENU, MainWindow::ClearAllId);
        window_->ProcessWindowEvent(clear);
        // Report holds the window thread, so the event loop cannot turn during this wait and
        // ShowEngineOutput is called by hand. The wait ends when the text is gone, or after 500
        // rounds of 10 ms, about 5 s.
        for (int wait = 0; wait < 500 && log.TextLength() > 0; ++wait) {
            wxMilliSleep(10);
            window_->ShowEngineOutput();
        }
        {
            const double afterClearMb =
                static_cast<double>(suite::bench::ResidentBytes()) / (1024.0 * 1024.0);
            std::printf(
                "bulk: %ld MB from one TCP peer in %.1f s (%.0f MB/s) with a budget of %zu lines; "
                "the log kept %zu lines, %.1f MB (first line \"%s\"); longest stall %.0f ms; "
                "resident at the start %.0f MB, after Clear All %.0f MB; peak RSS %ld MB "
                "(goal: under 1024 MB)\n",
                static_cast<long>(sent_ / (1024 * 1024)), seconds_,
                static_cast<double>(sent_) / (1024.0 * 1024.0) / seconds_,
                window_->Settings().maxLogLines, lines, logMb, head.c_str(), LongestStallMs(meter_),
                static_cast<double>(residentAtStart_) / (1024.0 * 1024.0), afterClearMb, peakMb);
            std::fflush(stdout);
            window_->Close(true);
        }
    }

    BulkOptions options_;
    MainWindow* window_ = nullptr;
    suite::bench::StallMeter meter_;
    std::thread sender_;
    std::atomic<bool> sending_{true};
    std::atomic<long> sent_{0};
    Clock::time_point start_;
    double seconds_ = 0;
    long peakKib_ = 0;
    std::uint64_t residentAtStart_ = 0;
    bool done_ = false;
};

}  // namespace

// The caller passes the result to wxApp::SetInstance before wxEntry; wxWidgets then owns and
// deletes it.
wxApp* NewSourcesBench(SourcesOptions options)
{
    return new SourcesBench(options);
}

wxApp* NewBulkBench(BulkOptions options)
{
    return new BulkBench(options);
}

}  // namespace vantel::bench
