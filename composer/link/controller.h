#pragma once
// The whole controller operations that the frame, the lists and the command line call. Each
// operation searches the controller, opens its own link and closes it before returning; it
// reports success or failure, the failure having been shown through the ControllerUi.
// Program lines are Windows-1252 bytes in controller form (no label lines), in list order.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "composer/link/controller_link.h"
#include "composer/link/controller_ui.h"

namespace tramelo {

class Controller {
public:
    explicit Controller(ControllerUi& ui, LinkTimeouts timeouts = {});

    /// Looks once for the controller on every port; the port that answered is tried first
    /// by the next operation. Returns its name, or empty when none answered.
    std::string FindController();
    /// Other link time-outs (tests shorten them); the image of the last write or read and
    /// the port found are forgotten.
    void SetTimeouts(const LinkTimeouts& timeouts);
    /// Whether a write erased the controller and stopped before its last line, so that the
    /// controller now holds part of a program.
    bool HoldsIncompleteProgram() const { return incompleteProgram_; }
    /// Whether the last operation's cancel had to stop it within a command (the controller
    /// kept talking or stopped listening), so that the controller may still be busy with it.
    bool WasCutShort() const { return cutShort_; }

    /// Where TestLine takes the current program from (the program model's controller form).
    void SetProgramSource(std::function<std::vector<std::string>()> source);

    /// Erases the controller and writes `lines`, the WiFi enabling line held back to the end.
    bool WriteProgram(const std::vector<std::string>& lines);
    /// Reads every list back, normalised; `lines` is left empty on failure.
    bool ReadProgram(std::vector<std::string>& lines);
    /// Tests one element ("B3", "N7" ...) after rewriting the program if it changed since
    /// the last write or read. The one-argument form takes the program from the source.
    bool TestLine(const std::string& text);
    bool TestLine(const std::vector<std::string>& program, const std::string& text);
    /// Sends a learning command ("N5 L", "A5 L", "C5") and waits for its end.
    bool SendAndWait(const std::string& text);
    /// The controller's lines of one list, as received ("C" reads every raw record).
    bool ReadList(const std::string& text, std::vector<std::string>& lines);
    /// The raw record of one slot, or the empty text when the slot is empty or on failure.
    std::string ReadRawCode(const std::string& name);

    /// Steps of an open link, used by the operations above.
    static std::vector<std::string> ReadRawNames(ControllerLink& link);
    static void ReadRawRecords(
        ControllerLink& link, std::vector<std::string>& lines,
        const std::function<void(std::size_t done, std::size_t total)>& progress = {});

    /// The lines last written to or read from the controller; empty after a failure.
    const std::vector<std::string>& LastImage() const { return lastImage_; }

private:
    ControllerLink OpenLink();
    template <typename Operation>
    bool Guard(Operation operation);

    ControllerUi& ui_;
    LinkTimeouts timeouts_;
    std::function<std::vector<std::string>()> programSource_;
    std::vector<std::string> lastImage_;
    std::string lastPort_;
    bool incompleteProgram_ = false;
    bool cutShort_ = false;
    std::shared_ptr<PortInterrupt> interrupt_;  // the running operation's
};

/// The text shown to the user for a serial failure after the link was open.
std::string SerialFailureText(const std::exception& error);

}  // namespace tramelo
