#pragma once
// The frame's controller commands (write, read, test one element, learn a code) and the
// start-up search. Each runs on a worker under the progress window, so the window keeps
// painting and the user can cancel; one runs at a time, and one started while the start-up
// search is still looking waits for it. The messages of the controller are shown in order
// once the work has ended, then the command's own outcome.

#include "composer/link/controller.h"
#include "composer/link/controller_progress.h"
#include "composer/model/list_model.h"
#include "suite/gui/worker_task.h"

#include <wx/string.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

class wxFrame;

namespace tramelo {

class ControllerCommands {
public:
    explicit ControllerCommands(wxFrame& frame);
    ~ControllerCommands();
    ControllerCommands(const ControllerCommands&) = delete;
    ControllerCommands& operator=(const ControllerCommands&) = delete;

    /// Looks for the controller on a worker; the status bar says so and then what was found.
    void StartSearch();
    /// Shorter link time-outs for tests; forgets the last image and the port found.
    void SetTimeouts(const LinkTimeouts& timeouts);
    /// True while a command runs: no other may start.
    bool IsBusy() const { return busy_; }
    /// Puts the latest outcome in the status bar (empty: clears it).
    void SetStatus(const wxString& text);

    /// Erases the controller and writes `lines` (controller form). Says in the status bar
    /// when it ended well (and returns true); otherwise "Error escribiendo el dispositivo",
    /// and when the controller was erased and did not get every line (the write failed, was
    /// cancelled or left a line out), that it holds an incomplete program.
    bool WriteProgram(const ProgramLines& lines);
    /// The program read back, or nothing (the failure shown).
    std::optional<ProgramLines> ReadProgram();
    /// The program read back to be set against the lists, or nothing (the failure shown);
    /// the status bar is the caller's to fill with the comparison.
    std::optional<ProgramLines> ReadForVerify();
    /// Tests one element, rewriting the program first when it changed since the last
    /// write or read. The status bar tells the outcome for `where` ("LISTA DE BOTONES, fila
    /// 3", UTF-8); a rewrite that left lines out is a failure, whatever the test did.
    void TestLine(const ProgramLines& program, const std::string& text, const std::string& where);

    /// What a learn brought back.
    struct Learnt {
        bool learnt = false;   // the controller ended the learn command well
        bool fetched = false;  // and the code was fetched (the answer below)
        ProgramLines answer;
    };
    /// Sends the learn command and fetches what was learnt: the raw slot `rawSlot` when not
    /// empty, otherwise the list `listLetter`. Nothing when the user cancelled.
    std::optional<Learnt> Learn(const std::string& command, const std::string& rawSlot,
                                char listLetter);

private:
    struct Outcome;
    template <typename Work>
    Outcome Run(const char* operation, bool showTimeLeft, Work work);
    std::optional<ProgramLines> ReadBack(bool forVerify);
    void WaitForSearch(suite::CancelToken& cancel);
    void ExplainCancel();
    void ExplainFailedWrite(const ProgramWrite& written, const std::string& plainError);

    wxFrame& frame_;
    Controller controller_;
    bool busy_ = false;

    // The start-up search; commands wait until it has ended.
    std::unique_ptr<suite::WorkerTask<std::string>> search_;
    std::mutex searchMutex_;
    std::condition_variable searchEnded_;
    bool searching_ = false;
};

}  // namespace tramelo
