#pragma once
// The controller operations as work on a worker thread: what the user reads about how far an
// operation is, where a cancel takes effect, and the messages the operation had for the user,
// kept in order to be shown once the work has ended. Toolkit-free; the window program runs it
// under its progress window.

#include "composer/link/controller_ui.h"
#include "suite/cancel_token.h"
#include "suite/progress.h"

#include <string>
#include <vector>

namespace tramelo {

/// What the user is told when a write was cancelled after the erase: the controller holds part
/// of a program. UTF-8.
extern const char* const IncompleteProgramText;
/// What the user is told when a cancel had to cut a command short. UTF-8.
extern const char* const CutShortText;

/// A watch that calls `stop` when `token` is cancelled (the token's waker while it lives).
std::unique_ptr<CancelWatch> WatchCancelToken(suite::CancelToken& token,
                                              std::function<void()> stop);

/// Which whole operation runs; it decides how progress is worded.
enum class ControllerOperation { Write, Read, Test, Learn };

/// What the user reads for an operation: the counting line ("Grabando: línea 212 de 544",
/// "Leyendo QTR: 12 de 37") and under it the innermost busy text. For a learn, the busy text
/// "Esperando . . ." is replaced by what the user has to do, and with neither the text says
/// that the controller's answer is awaited. UTF-8.
std::string ControllerProgressText(ControllerOperation operation, const std::string& busyText,
                                   std::uint64_t done, std::uint64_t total);

/// The user-side of one operation on a worker: busy texts and counts become progress reports,
/// a cancel stops the operation at the next command boundary (suite::OperationCancelled), and
/// errors are kept for the window thread.
class WorkerControllerUi : public ControllerUi {
public:
    WorkerControllerUi(ControllerOperation operation, suite::CancelToken& cancel,
                       suite::ProgressSink& progress);

    void ShowError(const std::string& text) override;
    std::unique_ptr<BusyNotice> ShowBusy(const std::string& text) override;
    void ShowProgress(std::size_t done, std::size_t total) override;
    /// The gauge goes by the work when it is told, and never moves back.
    void ShowWorkDone(std::uint64_t done, std::uint64_t total) override;
    void StopIfCancelled() override;
    std::unique_ptr<CancelWatch> WatchCancel(std::function<void()> stop) override;

    /// The messages the operation showed, in order.
    const std::vector<std::string>& Messages() const { return messages_; }

private:
    class Notice;
    void Report();

    ControllerOperation operation_;
    suite::CancelToken& cancel_;
    suite::ProgressSink& progress_;
    std::vector<std::string> busyTexts_;  // nested notices, innermost last
    std::size_t done_ = 0;
    std::size_t total_ = 0;
    std::uint64_t workDone_ = 0;
    std::uint64_t workTotal_ = 0;
    double shownFraction_ = 0;  // the gauge's furthest point so far
    std::vector<std::string> messages_;
};

}  // namespace tramelo
