/*
 * Runs the controller operations behind the window's commands. A command passes its work to Run,
 * which executes it on a worker under a progress window and returns an Outcome; the command then
 * turns that into a status text, further messages and a result. The start-up search runs on a
 * worker of its own with the same controller_, so each command's work first waits in
 * WaitForSearch. The search flag is shared between threads under searchMutex_, while busy_ turns
 * away a command started during another.
 */
#include "composer/gui/controller_commands.h"

#include "suite/gui/messages.h"
#include "suite/gui/progress_window.h"
#include "suite/gui/utf8_text.h"

#include <wx/frame.h>
#include <chrono>

namespace tramelo {

namespace {

using suite::TaskOutcome;
using suite::ToWx;

void ShowMessage(const std::string& text)
{
    suite::ShowMessage({.text = ToWx(text), .title = "Tramelo"});
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

struct ControllerCommands::Outcome {
    bool ran = false;  // false: another command was running
    suite::TaskResult<> result;
    // Measured around the whole progress window, so waiting for the search counts: 2 s of search
    // and 5 s of writing give 7.
    double seconds = 0;
};

ControllerCommands::ControllerCommands(wxFrame& frame) : frame_(frame) {}

ControllerCommands::~ControllerCommands()
{
    search_.reset();  // joins the search before the controller it uses goes
}

void ControllerCommands::SetStatus(const wxString& text)
{
    // A frame may have no status bar, and the text is then dropped.
    if (frame_.GetStatusBar())
        frame_.SetStatusText(text, 0);
}

void ControllerCommands::StartSearch()
{
    {
        std::lock_guard lock(searchMutex_);
        // Set before the worker exists: a command started right after this already finds the
        // search pending. If the worker set it, that command could slip past and use the
        // controller at the same time.
        searching_ = true;
    }
    SetStatus(ToWx("Buscando el controlador..."));
    search_ = std::make_unique<suite::WorkerTask<std::string>>(
        frame_,
        [this](suite::CancelToken& cancel, suite::ProgressSink& progress) {
            // Whatever happens, the commands waiting for the search go on.
            struct EndSearch {
                ControllerCommands& commands;
                // Runs when the work returns and also when it throws, so a failed or cancelled
                // search does not leave commands waiting forever. On a normal return
                // FindController has already finished by then.
                ~EndSearch()
                {
                    std::lock_guard lock(commands.searchMutex_);
                    commands.searching_ = false;
                    commands.searchEnded_.notify_all();
                }
            } end{*this};
            return controller_.FindController(cancel, progress);
        },
        suite::WorkerTask<std::string>::Handlers{
            {}, [this](suite::TaskResult<std::string> found) {
                // A result without a value is treated like an empty port, so both are reported as
                // no controller found.
                const std::string port = found.value.value_or(std::string());
                SetStatus(port.empty() ? ToWx("No se encontró el controlador")
                                       : ToWx("Controlador encontrado en " + port));
            }});
}

void ControllerCommands::WaitForSearch(suite::CancelToken& cancel)
{
    std::unique_lock lock(searchMutex_);
    while (searching_) {
        if (cancel.IsCancelled())
            throw suite::OperationCancelled();
        // The wait gives up the mutex, which the ending search needs to clear the flag. The 50 ms
        // limit makes the loop look at the cancel token even without a notification: a cancel 10
        // ms into a wait is noticed about 40 ms later. Looping on the flag also covers spurious
        // wake-ups.
        searchEnded_.wait_for(lock, std::chrono::milliseconds(50));
    }
}

void ControllerCommands::SetTimeouts(const LinkTimeouts& timeouts)
{
    controller_.SetTimeouts(timeouts);
}

// Runs `work(cancel, progress)` on a worker under the progress window; a failure it throws is
// shown once it has ended, before the command's own outcome. `operation` is the command as the
// user knows it, named if the work ends in a fault of the program.
template <typename Work>
ControllerCommands::Outcome ControllerCommands::Run(const char* operation, bool showTimeLeft,
                                                    Work work)
{
    Outcome outcome;
    // The refused command gets an Outcome with ran still false, and its caller returns without a
    // message.
    if (busy_)
        return outcome;
    busy_ = true;
    outcome.ran = true;
    suite::ProgressWindowOptions options;
    options.title = "Tramelo";
    options.operation = ToWx(operation);
    {
        // The search worker can clear the flag at this very moment, so it is read under the mutex.
        // The text is only the initial one; the wait itself happens in the work below.
        std::lock_guard lock(searchMutex_);
        options.initialText =
            ToWx(searching_ ? "Buscando el controlador..." : "Conectando con el controlador...");
    }
    options.showTimeLeft = showTimeLeft;
    const auto started = std::chrono::steady_clock::now();
    outcome.result = suite::RunWithProgressWindow(
        &frame_, options, [&](suite::CancelToken& cancel, suite::ProgressSink& progress) {
            // Waits on the worker, not in the window's thread, and before the work touches
            // controller_. A cancel during the wait throws, so the work is not started.
            WaitForSearch(cancel);
            work(cancel, progress);
        });
    outcome.seconds = SecondsSince(started);
    busy_ = false;
    // The error text is shown here for all commands, so callers add only what it means for the
    // controller or the program.
    if (outcome.result.outcome == TaskOutcome::Failed)
        ShowMessage(outcome.result.error);
    return outcome;
}

bool ControllerCommands::WriteProgram(const ProgramLines& lines)
{
    // Filled in by the lambda through a reference. If the controller throws, the assignment does
    // not happen and this stays as it was constructed.
    ProgramWrite written;
    const Outcome outcome = Run("Grabar en el controlador", true,
                                [&](suite::CancelToken& cancel, suite::ProgressSink& progress) {
                                    written = controller_.WriteProgram(lines, cancel, progress);
                                });
    if (!outcome.ran)
        return false;
    switch (outcome.result.outcome) {
        case TaskOutcome::Done:
            // A write that ended normally but skipped lines leaves the switch and shares the
            // failure path below.
            if (!written.Complete())
                break;
            SetStatus(wxString::Format(ToWx("Programa grabado en el controlador (%zu líneas, %s)"),
                                       lines.size(), suite::FormatDuration(outcome.seconds)));
            return true;
        case TaskOutcome::Cancelled:
            SetStatus(ToWx("Grabación cancelada"));
            ExplainCancel();
            return false;
        case TaskOutcome::Failed:
            break;
    }
    SetStatus(ToWx("Error escribiendo el dispositivo"));
    ExplainFailedWrite(written, "Error escribiendo el dispositivo");
    return false;
}

std::optional<ProgramLines> ControllerCommands::ReadProgram()
{
    return ReadBack(false);
}

std::optional<ProgramLines> ControllerCommands::ReadForVerify()
{
    return ReadBack(true);
}

// The flag changes only the texts: reading and verifying use the same controller call. After a
// successful read for verifying the status bar is left alone, so the caller can report the
// comparison.
std::optional<ProgramLines> ControllerCommands::ReadBack(bool forVerify)
{
    ProgramLines lines;
    const Outcome outcome =
        Run(forVerify ? "Verificar el controlador" : "Recuperar desde el controlador", true,
            [&](suite::CancelToken& cancel, suite::ProgressSink& progress) {
                lines = controller_.ReadProgram(cancel, progress);
            });
    if (!outcome.ran)
        return std::nullopt;
    if (outcome.result.outcome == TaskOutcome::Cancelled) {
        SetStatus(ToWx(forVerify ? "Verificación cancelada" : "Lectura cancelada"));
        ExplainCancel();
        return std::nullopt;
    }
    if (outcome.result.outcome == TaskOutcome::Done) {
        if (!forVerify)
            SetStatus(wxString::Format(ToWx("Programa leído del controlador (%zu líneas, %s)"),
                                       lines.size(), suite::FormatDuration(outcome.seconds)));
        // An empty program is still a value here; std::nullopt stands for a command that was
        // refused, cancelled or failed.
        return lines;
    }
    SetStatus(ToWx("Error leyendo el dispositivo"));
    ShowMessage("Error leyendo el dispositivo");
    return std::nullopt;
}

void ControllerCommands::TestLine(const ProgramLines& program, const std::string& text,
                                  const std::string& where)
{
    ProgramWrite written;
    const Outcome outcome =
        Run("Probar", true, [&](suite::CancelToken& cancel, suite::ProgressSink& progress) {
            written = controller_.TestLine(program, text, cancel, progress);
        });
    if (!outcome.ran)
        return;
    // The test's window may flash by too quickly to read: the status bar keeps the outcome.
    switch (outcome.result.outcome) {
        case TaskOutcome::Done:
            if (written.Complete()) {
                SetStatus(ToWx("Probado: " + where));
                break;
            }
            // The element was tested against a program that lacks lines: no success.
            SetStatus(ToWx("Error escribiendo el dispositivo al probar " + where));
            // With an empty plain error, ExplainFailedWrite speaks only of skipped lines and an
            // incomplete program. The status bar already says that the test went wrong.
            ExplainFailedWrite(written, "");
            break;
        case TaskOutcome::Cancelled:
            SetStatus(ToWx("Prueba cancelada: " + where));
            ExplainCancel();
            break;
        case TaskOutcome::Failed:
            SetStatus(ToWx("Error al probar " + where));
            ExplainFailedWrite(written, "");
            break;
    }
}

// A cancel between two commands needs no word; one that erased the controller or cut a
// command short leaves the controller in a state the user must know of.
void ControllerCommands::ExplainCancel()
{
    // The incomplete program is asked about first: when both conditions hold, only that message
    // appears.
    if (controller_.LeftIncompleteProgram())
        ShowMessage(IncompleteProgramText);
    else if (controller_.WasCutShort())
        ShowMessage(CutShortText);
}

// A write that failed after the erase, or left lines out, leaves part of a program: the user
// reads that last, whatever stopped it. Before the erase the failure is `plainError`, if any.
void ControllerCommands::ExplainFailedWrite(const ProgramWrite& written,
                                            const std::string& plainError)
{
    for (const std::string& skipped : written.skippedLines)
        ShowMessage(skipped);
    // Both conditions are needed. After an exception `written` was never assigned, so the
    // controller's own flag tells of the erase; after a normal end with skipped lines, `written`
    // itself tells.
    if (controller_.LeftIncompleteProgram() || !written.Complete())
        ShowMessage(IncompleteWriteText);
    else if (!plainError.empty())
        ShowMessage(plainError);
}

std::optional<ControllerCommands::Learnt> ControllerCommands::Learn(const std::string& command,
                                                                    const std::string& rawSlot,
                                                                    char listLetter)
{
    // The two flags record how far the work got. If the command succeeds but reading the answer
    // fails, the caller receives learnt true and fetched false, and can tell this from a failure
    // in the first step, where both stay false.
    Learnt learnt;
    const Outcome outcome =
        Run("Aprender", false, [&](suite::CancelToken& cancel, suite::ProgressSink& progress) {
            controller_.SendAndWait(command, cancel, progress);
            learnt.learnt = true;
            // A raw slot asks for one code, giving an answer of one entry; without it the whole
            // list is read, named by its letter as a one-character text, so 'B' becomes "B".
            if (!rawSlot.empty())
                learnt.answer.push_back(controller_.ReadRawCode(rawSlot, cancel, progress));
            else
                learnt.answer = controller_.ReadList(std::string(1, listLetter), cancel, progress);
            learnt.fetched = true;
        });
    if (!outcome.ran)
        return std::nullopt;
    // A cancel returns nothing even if the command had already been carried out, so the progress
    // recorded in learnt is lost to the caller.
    if (outcome.result.outcome == TaskOutcome::Cancelled) {
        ExplainCancel();
        return std::nullopt;
    }
    return learnt;  // a failure has been shown
}

}  // namespace tramelo
