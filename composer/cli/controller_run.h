#pragma once
// One controller operation run from the terminal: its progress on the suite's progress line
// (standard error, so that standard output keeps only results), Ctrl+C and SIGTERM as its
// cancel, and its failure or stop told one way for every command.

#include "composer/link/controller.h"
#include "composer/link/controller_error.h"
#include "suite/cancel_token.h"
#include "suite/command_line.h"
#include "suite/interrupt_canceller.h"
#include "suite/terminal_progress.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace tramelo {

/// What the user reads when an operation ends early (UTF-8).
struct OperationEndTexts {
    /// After the controller's own error ("Error leyendo el dispositivo"); empty: nothing more.
    std::string failed;
    /// After Ctrl+C, unless the controller was left with an incomplete program or a command
    /// cut short ("Lectura cancelada").
    std::string stopped;
};

class ControllerRun {
public:
    ControllerRun();
    ControllerRun(const ControllerRun&) = delete;
    ControllerRun& operator=(const ControllerRun&) = delete;

    /// Runs `operation(controller, cancel, progress)` and returns its result; nothing when it
    /// failed or was stopped, which has been told: the controller's error, then `texts.failed`
    /// (or, when a write failed after the erase, that the controller holds an incomplete
    /// program); for Ctrl+C what the controller holds or `texts.stopped`. ExitStatus() then
    /// says how the command ends.
    template <typename Operation>
    auto Run(const OperationEndTexts& texts, Operation operation) -> std::optional<
        std::invoke_result_t<Operation&, Controller&, suite::CancelToken&, suite::ProgressSink&>>
    {
        try {
            auto result = operation(controller_, cancel_, progress_);
            progress_.Finish();
            return result;
        } catch (const ControllerError& error) {
            ReportFailure(texts, error.what());
        } catch (const suite::OperationCancelled&) {
            ReportStop(texts);
        }
        return std::nullopt;
    }

    /// How a command whose operation gave nothing ends: suite::ExitFailure or
    /// suite::ExitInterrupted.
    int ExitStatus() const { return exitStatus_; }

    /// Ends the progress line, so that what the command writes next starts a line of its own.
    void FinishProgress() { progress_.Finish(); }

private:
    void ReportFailure(const OperationEndTexts& texts, const std::string& error);
    void ReportStop(const OperationEndTexts& texts);

    suite::CancelToken cancel_;
    suite::InterruptCanceller interrupts_;
    suite::TerminalProgress progress_;
    Controller controller_;
    int exitStatus_ = suite::ExitFailure;
};

/// Reads the controller's program, for read and verify; nothing when the read failed
/// ("Error leyendo el dispositivo") or was stopped (`stopped`: "Lectura cancelada"), as told.
std::optional<std::vector<std::string>> ReadFromController(ControllerRun& run,
                                                           const std::string& stopped);

/// What a write left out (each raw line the controller form refused), told as errors with the
/// incomplete program after them; true when nothing was left out.
bool TellSkippedLines(const ProgramWrite& written);

}  // namespace tramelo
