#pragma once
// The whole controller operations that the frame, the lists and the command line call. Each
// operation searches the controller, opens its own link and closes it before returning. Each
// returns its result and reports how far it is to `progress`; a failure throws ControllerError
// (the user's text), a cancel through `cancel` throws suite::OperationCancelled.
// Program lines are Windows-1252 bytes in controller form (no label lines), in list order.

#include "composer/link/controller_link.h"
#include "composer/link/controller_progress.h"
#include "suite/cancel_token.h"
#include "suite/progress.h"

#include <memory>
#include <string>
#include <vector>

namespace tramelo {

/// How a write went when it reached its end.
struct ProgramWrite {
    /// The user's text for every raw line the controller form refused, left out of the write
    /// ("error en longitud de crudo serializado"): the controller lacks them.
    std::vector<std::string> skippedLines;
    bool Complete() const { return skippedLines.empty(); }
};

class Controller {
public:
    explicit Controller(LinkTimeouts timeouts = {});

    /// Looks once for the controller on every port; the port that answered is tried first
    /// by the next operation. Returns its name, or empty when none answered.
    std::string FindController(suite::CancelToken& cancel, suite::ProgressSink& progress);
    /// Other link time-outs (tests shorten them); the image of the last write or read and
    /// the port found are forgotten.
    void SetTimeouts(const LinkTimeouts& timeouts);
    /// Whether the last operation was a write that erased the controller and stopped (failed
    /// or cancelled) before its last line, so that the controller now holds part of a program.
    bool LeftIncompleteProgram() const { return incompleteProgram_; }
    /// Whether the last operation's cancel had to stop it within a command (the controller
    /// kept talking or stopped listening), so that the controller may still be busy with it.
    bool WasCutShort() const { return cutShort_; }

    /// Erases the controller and writes `lines`, the WiFi enabling line held back to the end.
    ProgramWrite WriteProgram(const std::vector<std::string>& lines, suite::CancelToken& cancel,
                              suite::ProgressSink& progress);
    /// Reads every list back, normalised.
    std::vector<std::string> ReadProgram(suite::CancelToken& cancel, suite::ProgressSink& progress);
    /// Tests one element ("B3", "N7" ...) after rewriting `program` if it changed since the
    /// last write or read; what that write left out comes back.
    ProgramWrite TestLine(const std::vector<std::string>& program, const std::string& text,
                          suite::CancelToken& cancel, suite::ProgressSink& progress);
    /// Sends a learning command ("N5 L", "A5 L", "C5") and waits for its end, which waits for
    /// a key of the remote control: a cancel ends the wait at once.
    void SendAndWait(const std::string& text, suite::CancelToken& cancel,
                     suite::ProgressSink& progress);
    /// The controller's lines of one list, as received ("C" reads every raw record).
    std::vector<std::string> ReadList(const std::string& text, suite::CancelToken& cancel,
                                      suite::ProgressSink& progress);
    /// The raw record of one slot, or the empty text when the slot is empty.
    std::string ReadRawCode(const std::string& name, suite::CancelToken& cancel,
                            suite::ProgressSink& progress);

    /// The lines last written to or read from the controller; empty after a failure.
    const std::vector<std::string>& LastImage() const { return lastImage_; }

private:
    ControllerLink OpenLink(suite::CancelToken& cancel);
    template <typename Operation>
    auto Guard(suite::CancelToken& cancel, Operation operation);
    ProgramWrite Write(const std::vector<std::string>& lines, suite::CancelToken& cancel,
                       ControllerProgress& progress);

    LinkTimeouts timeouts_;
    std::vector<std::string> lastImage_;
    std::string lastPort_;
    bool incompleteProgram_ = false;
    bool cutShort_ = false;
    std::shared_ptr<PortInterrupt> interrupt_;  // the running operation's
};

/// The text shown to the user for a serial failure after the link was open.
std::string SerialFailureText(const std::exception& error);

}  // namespace tramelo
