#pragma once
// The controller operations' user interface on a terminal: errors go to standard error, busy
// notices become status lines on standard output, and a write or read shows a progress line
// (one line rewritten with "\r" on a terminal; plain lines at every tenth when the output is
// a file or a pipe, so that a script's log stays short). A cancel (Ctrl+C) stops the operation
// at the next whole command.

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "composer/link/controller_ui.h"
#include "suite/cancel_token.h"

namespace tramelo {

class TerminalUi : public tramelo::ControllerUi {
public:
    /// `interactive`: `status` is a terminal, so the progress line may be rewritten in place.
    TerminalUi(std::ostream& status, std::ostream& errors, bool interactive,
               suite::CancelToken& cancel);
    /// On standard output and standard error, interactive when standard output is a terminal.
    explicit TerminalUi(suite::CancelToken& cancel);

    void ShowError(const std::string& text) override;
    std::unique_ptr<tramelo::BusyNotice> ShowBusy(const std::string& text) override;
    void ShowProgress(std::size_t done, std::size_t total) override;
    /// Throws suite::OperationCancelled once `cancel` is cancelled.
    void StopIfCancelled() override;
    std::unique_ptr<CancelWatch> WatchCancel(std::function<void()> stop) override;

    /// A status line of the command itself (not of the controller).
    void ShowStatus(const std::string& text);
    /// Errors shown so far.
    std::size_t ErrorCount() const { return errorCount_; }

private:
    void EndProgressLine();
    void DrawProgressLine();

    std::ostream& status_;
    std::ostream& errors_;
    bool interactive_;
    suite::CancelToken& cancel_;
    bool inProgress_ = false;     // a write or read is between its first and last step
    bool lineOpen_ = false;       // the progress line was drawn without its line end
    std::size_t drawnWidth_ = 0;  // characters of the progress line last drawn
    std::size_t done_ = 0;
    std::size_t total_ = 0;
    std::size_t lastTenth_ = 0;  // last tenth printed as a plain line
    std::string detail_;         // the current busy notice while a progress line is shown
    std::size_t errorCount_ = 0;
};

/// The text of a progress line: "Progreso: 12 de 544 (2%)".
std::string ProgressText(std::size_t done, std::size_t total);

/// A text for the terminal: line breaks kept (Tramelo's messages have several lines), every
/// other control character escaped (suite::EscapeControlCharacters), so a program line or a
/// controller's answer cannot retitle or clear the terminal.
std::string TerminalText(std::string_view text);

}  // namespace tramelo
