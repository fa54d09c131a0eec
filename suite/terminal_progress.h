#pragma once
// How the command-line programs show long work: on a terminal one line redrawn in place, with
// the work's text, a bar, the percentage, the rate where it means something and the time left
// (as apt or wget show it), at most about ten times a second; in a file or a pipe plain lines,
// at most one a second, so that a script's log stays short. Progress goes to standard error,
// which leaves standard output to the results.

#include "suite/progress.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace suite {

/// What the rate of a progress line counts: nothing (when `done` is an estimate, not a count),
/// bytes ("850 kB/s") or items named by the caller ("12 archivos/s").
enum class ProgressRate { None, Bytes, Items };

struct TerminalProgressOptions {
    /// The time left as the program's language says it; "{}" stands for the duration
    /// ("quedan {}" gives "quedan 1 min 40 s", "{} left" gives "1 min 40 s left").
    std::string timeLeftLabel = "quedan {}";
    ProgressRate rate = ProgressRate::None;
    /// ProgressRate::Items: what is counted, plural ("líneas", "files").
    std::string rateItemName;
};

class TerminalProgress : public ProgressSink {
public:
    using Clock = std::chrono::steady_clock;

    /// Writes to `fd`, standard error unless told; redraws in place when `fd` is a terminal.
    explicit TerminalProgress(TerminalProgressOptions options = {}, int fd = 2);
    /// For tests: `interactive` decides the form, `now` is the clock, `columns` the width
    /// (on a terminal narrower than a bar with its figures, the bar is left out).
    TerminalProgress(TerminalProgressOptions options, int fd, bool interactive,
                     std::function<Clock::time_point()> now, int columns);
    ~TerminalProgress() override;
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    /// Any thread. A report that comes too soon after the last drawn one is kept and drawn
    /// with the next one that may be drawn, or by Finish.
    void Report(const Progress& progress) override;
    /// A line of its own (a notice, not progress): on a terminal the bar line is cleared, the
    /// line printed and the bar drawn again under it. Control characters are escaped.
    void Note(const std::string& text);
    /// Shows the latest report if it was held back and ends the bar line, so that whatever is
    /// written next starts on a line of its own. Reports after it start a new line.
    void Finish();

private:
    std::string LineFor(const Progress& progress, Clock::time_point now) const;
    void Draw(const Progress& progress, Clock::time_point now);
    void ClearBarLine();
    void Write(const std::string& text);

    TerminalProgressOptions options_;
    int fd_;
    bool interactive_;
    std::function<Clock::time_point()> now_;
    std::function<int()> columns_;  // the terminal's width now

    std::mutex mutex_;
    std::optional<Clock::time_point> started_;  // the first report since the last Finish
    std::uint64_t startDone_ = 0;               // its count, where the rate starts from
    std::optional<Clock::time_point> lastDrawn_;
    std::optional<Progress> held_;       // the latest report not drawn yet
    std::optional<Progress> lastShown_;  // what the bar line shows now (terminal only)
    bool barLineOpen_ = false;           // the bar is drawn without its line end
    bool lost_ = false;                  // a write failed: the reader is gone
};

/// The width of a terminal line in characters; `fallback` when `fd` is no terminal.
int TerminalColumns(int fd, int fallback = 80);

}  // namespace suite
