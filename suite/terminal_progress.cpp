#include "suite/terminal_progress.h"

#include "suite/duration_text.h"
#include "suite/printable_text.h"
#include "suite/terminal_width.h"

#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <string_view>

namespace suite {
namespace {

using std::chrono::duration;

constexpr auto TerminalRedrawInterval = std::chrono::milliseconds(100);
constexpr auto PlainLineInterval = std::chrono::seconds(1);
// Before a second has passed a rate, and so the time left, says more about the start-up of the
// work than about its speed.
constexpr double RateSettleSeconds = 1.0;
constexpr int WidestBar = 30;
constexpr int NarrowestBar = 10;
// The bar is left out rather than leave the text less room than this.
constexpr std::size_t LeastTextRoom = 10;
constexpr std::string_view ClearToLineEnd = "\033[K";

// Outside text for the terminal: line breaks kept, every other control character escaped.
std::string ShownText(std::string_view text)
{
    std::string shown;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        shown += EscapeControlCharacters(text.substr(start, end - start));
        if (end < text.size())
            shown += '\n';
        start = end + 1;
    }
    return shown;
}

std::string ByteRateText(double bytesPerSecond)
{
    // Whole numbers only: a decimal sign would differ between the programs' languages.
    if (bytesPerSecond < 10'000)
        return std::to_string(std::llround(bytesPerSecond)) + " B/s";
    if (bytesPerSecond < 10'000'000)
        return std::to_string(std::llround(bytesPerSecond / 1000)) + " kB/s";
    return std::to_string(std::llround(bytesPerSecond / 1'000'000)) + " MB/s";
}

std::string TimeLeftText(const std::string& label, double seconds)
{
    std::string text = label;
    const std::size_t slot = text.find("{}");
    if (slot == std::string::npos)
        return text + " " + DurationText(seconds);
    return text.replace(slot, 2, DurationText(seconds));
}

std::string Bar(std::uint64_t done, std::uint64_t total, int width)
{
    const auto filled =
        static_cast<int>(std::min(done, total) * static_cast<std::uint64_t>(width) / total);
    std::string bar = "[" + std::string(static_cast<std::size_t>(filled), '=');
    if (filled < width)
        bar += '>' + std::string(static_cast<std::size_t>(width - filled - 1), ' ');
    return bar + "]";
}

// While it lives, a write to a pipe whose reader went away fails with EPIPE on this thread
// instead of raising SIGPIPE, whose default ends the program (a controller left half written).
// The signal such a write raised is taken back; one that was pending before stays.
class PipeSignalHeld {
public:
    PipeSignalHeld()
    {
        sigemptyset(&pipeSignal_);
        sigaddset(&pipeSignal_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal_, &previous_);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    }
    ~PipeSignalHeld()
    {
        sigset_t pending;
        sigpending(&pending);
        if (!wasPending_ && sigismember(&pending, SIGPIPE) == 1) {
            const timespec noWait{};
            while (sigtimedwait(&pipeSignal_, nullptr, &noWait) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

private:
    sigset_t pipeSignal_{};
    sigset_t previous_{};
    bool wasPending_ = false;
};

}  // namespace

int TerminalColumns(int fd, int fallback)
{
    winsize size{};
    if (::isatty(fd) == 1 && ::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return fallback;
}

TerminalProgress::TerminalProgress(TerminalProgressOptions options, int fd)
    : TerminalProgress(std::move(options), fd, ::isatty(fd) == 1, &Clock::now, 0)
{
    // Asked at each redraw: the user may make the terminal narrower in the middle of the work.
    columns_ = [fd] {
        return TerminalColumns(fd);
    };
}

TerminalProgress::TerminalProgress(TerminalProgressOptions options, int fd, bool interactive,
                                   std::function<Clock::time_point()> now, int columns)
    : options_(std::move(options)),
      fd_(fd),
      interactive_(interactive),
      now_(std::move(now)),
      columns_([columns] { return columns; })
{}

TerminalProgress::~TerminalProgress()
{
    Finish();
}

void TerminalProgress::Report(const Progress& progress)
{
    const std::lock_guard lock(mutex_);
    const Clock::time_point now = now_();
    if (!started_) {
        started_ = now;
        startDone_ = progress.done;
    }
    const auto interval =
        interactive_ ? Clock::duration(TerminalRedrawInterval) : Clock::duration(PlainLineInterval);
    const bool complete = progress.total > 0 && progress.done >= progress.total;
    const bool sameAsShown = lastShown_ && lastShown_->text == progress.text &&
                             lastShown_->done == progress.done &&
                             lastShown_->total == progress.total;
    if (!lastDrawn_ || now - *lastDrawn_ >= interval || (complete && !sameAsShown)) {
        Draw(progress, now);
        held_.reset();
    } else {
        held_ = progress;
    }
}

void TerminalProgress::Note(const std::string& text)
{
    const std::lock_guard lock(mutex_);
    ClearBarLine();
    Write(ShownText(text) + "\n");
    if (interactive_ && lastShown_)
        Draw(held_ ? *held_ : *lastShown_, now_());
    held_.reset();
}

void TerminalProgress::Finish()
{
    const std::lock_guard lock(mutex_);
    if (held_)
        Draw(*held_, now_());
    held_.reset();
    if (barLineOpen_)
        Write("\n");
    barLineOpen_ = false;
    started_.reset();
    lastDrawn_.reset();
    lastShown_.reset();
}

std::string TerminalProgress::LineFor(const Progress& progress, Clock::time_point now) const
{
    // A terminal line keeps its last column free: a character there wraps on some terminals.
    const std::size_t room = static_cast<std::size_t>(std::max(columns_(), 2) - 1);
    std::string figures;
    std::string percentage;
    if (progress.total > 0)
        percentage =
            std::to_string(std::min<std::uint64_t>(100, progress.done * 100 / progress.total)) +
            "%";
    const double elapsed = started_ ? duration<double>(now - *started_).count() : 0.0;
    const double rate = elapsed >= RateSettleSeconds && progress.done > startDone_
                            ? double(progress.done - startDone_) / elapsed
                            : 0.0;
    const long long itemRate = std::llround(rate);
    if (rate > 0 && options_.rate == ProgressRate::Bytes)
        figures += "  " + ByteRateText(rate);
    else if (itemRate > 0 && options_.rate == ProgressRate::Items)
        // Whole items only, and "0 files/s" would say the work stands still.
        figures += "  " + std::to_string(itemRate) + " " + options_.rateItemName + "/s";
    if (rate > 0 && progress.total > progress.done)
        figures += "  " + TimeLeftText(options_.timeLeftLabel,
                                       double(progress.total - progress.done) / rate);
    figures = percentage + figures;

    std::string text = ShownText(progress.text);
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (interactive_) {
        // One line that fits: a line that wraps cannot be redrawn with a carriage return. On a
        // narrow terminal the bar goes first, then the text is cut, then the figures.
        if (progress.total > 0) {
            const int barWidth =
                std::clamp(static_cast<int>(room + 1) / 4, NarrowestBar, WidestBar);
            const std::string withBar =
                Bar(progress.done, progress.total, barWidth) + " " + figures;
            if (TerminalColumnsOf(withBar) + 2 + LeastTextRoom <= room)
                figures = withBar;
        }
        const std::size_t figuresWidth = TerminalColumnsOf(figures);
        const std::size_t textRoom = figuresWidth + 2 < room ? room - figuresWidth - 2 : 0;
        if (TerminalColumnsOf(text) > textRoom)
            text = textRoom > 3 ? FirstTerminalColumns(text, textRoom - 3) + "..." : std::string();
    }
    const std::string line =
        text.empty() || figures.empty() ? text + figures : text + "  " + figures;
    return interactive_ ? FirstTerminalColumns(line, room) : line;
}

void TerminalProgress::Draw(const Progress& progress, Clock::time_point now)
{
    const std::string line = LineFor(progress, now);
    if (interactive_) {
        Write("\r" + line + std::string(ClearToLineEnd));
        barLineOpen_ = true;
    } else {
        Write(line + "\n");
    }
    lastDrawn_ = now;
    lastShown_ = progress;
}

void TerminalProgress::ClearBarLine()
{
    if (!barLineOpen_)
        return;
    Write("\r" + std::string(ClearToLineEnd));
    barLineOpen_ = false;
}

void TerminalProgress::Write(const std::string& text)
{
    // A terminal that went away (a closed pipe, a hung-up session) loses the progress, never
    // the work: write errors are not the operation's failure, and a reader of standard error
    // that quit (`2>&1 | head -1`) must not end the process with SIGPIPE in the middle of a
    // move or a copy. After a lasting failure the progress is given up.
    if (lost_)
        return;
    const PipeSignalHeld held;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A full non-blocking pipe only costs this line; anything else is for good.
            lost_ = !(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
            break;
        }
        written += static_cast<std::size_t>(n);
    }
}

}  // namespace suite
