#include "composer/cli/terminal_ui.h"
#include "suite/printable_text.h"

#include <unistd.h>
#include <algorithm>
#include <iostream>

#include "composer/cli/program_name.h"
#include "composer/link/controller_work.h"
#include "suite/progress.h"

namespace tramelo {
namespace {

class StatusNotice : public BusyNotice {};

// Characters a terminal shows for a UTF-8 text (continuation bytes take no column).
std::size_t DisplayWidth(const std::string& text)
{
    std::size_t width = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++width;
    }
    return width;
}

}  // namespace

std::string ProgressText(std::size_t done, std::size_t total)
{
    const std::size_t percent = total == 0 ? 100 : done * 100 / total;
    return "Progreso: " + std::to_string(done) + " de " + std::to_string(total) + " (" +
           std::to_string(percent) + "%)";
}

TerminalUi::TerminalUi(std::ostream& status, std::ostream& errors, bool interactive,
                       suite::CancelToken& cancel)
    : status_(status), errors_(errors), interactive_(interactive), cancel_(cancel)
{}

TerminalUi::TerminalUi(suite::CancelToken& cancel)
    : TerminalUi(std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1, cancel)
{}

void TerminalUi::ShowError(const std::string& text)
{
    EndProgressLine();
    ++errorCount_;
    // Texts carry file names, program lines and the controller's answers: none of their
    // control bytes may act on the terminal.
    errors_ << ProgramName << ": " << TerminalText(text) << std::endl;
}

std::unique_ptr<BusyNotice> TerminalUi::ShowBusy(const std::string& text)
{
    if (inProgress_) {
        // One notice per program line: on a terminal it rides on the progress line; in a
        // log it would bury everything else.
        detail_ = TerminalText(text);
        if (interactive_)
            DrawProgressLine();
    } else {
        ShowStatus(text);
    }
    return std::make_unique<StatusNotice>();
}

void TerminalUi::ShowProgress(std::size_t done, std::size_t total)
{
    if (!inProgress_) {
        lastTenth_ = 0;
        detail_.clear();
    }
    inProgress_ = done < total;
    done_ = done;
    total_ = total;
    const std::size_t tenth = total == 0 ? 10 : done * 10 / total;
    if (interactive_) {
        DrawProgressLine();
    } else if (tenth > lastTenth_ || done == 0 || done == total) {
        // Plain lines: the start, every tenth and the end.
        if (tenth > lastTenth_ || done == 0)
            status_ << ProgressText(done, total) << std::endl;
        lastTenth_ = tenth;
    }
    if (!inProgress_)
        EndProgressLine();
}

void TerminalUi::StopIfCancelled()
{
    if (cancel_.IsCancelled())
        throw suite::OperationCancelled();
}

std::unique_ptr<CancelWatch> TerminalUi::WatchCancel(std::function<void()> stop)
{
    return WatchCancelToken(cancel_, std::move(stop));
}

void TerminalUi::ShowStatus(const std::string& text)
{
    EndProgressLine();
    status_ << TerminalText(text) << std::endl;
    if (inProgress_ && interactive_)
        DrawProgressLine();
}

void TerminalUi::DrawProgressLine()
{
    std::string line = ProgressText(done_, total_);
    if (!detail_.empty())
        line += "  " + detail_;
    const std::size_t width = DisplayWidth(line);
    // Spaces wipe what a longer previous line left behind.
    const std::size_t padding = drawnWidth_ > width ? drawnWidth_ - width : 0;
    status_ << '\r' << line << std::string(padding, ' ') << std::flush;
    drawnWidth_ = width;
    lineOpen_ = true;
}

void TerminalUi::EndProgressLine()
{
    if (!lineOpen_)
        return;
    status_ << std::endl;
    lineOpen_ = false;
    drawnWidth_ = 0;
}

std::string TerminalText(std::string_view text)
{
    std::string shown;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        shown += suite::EscapeControlCharacters(text.substr(start, end - start));
        if (end < text.size())
            shown += '\n';
        start = end + 1;
    }
    return shown;
}

}  // namespace tramelo
