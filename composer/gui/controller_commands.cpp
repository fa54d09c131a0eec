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

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// The Controller talks to one ControllerUi for its whole life; each command's worker puts its
// own in place while it runs.
class ControllerCommands::ForwardingUi : public ControllerUi {
public:
    void Attach(ControllerUi* worker) { target_ = worker; }
    void ShowError(const std::string& text) override
    {
        if (target_)
            target_->ShowError(text);
    }
    std::unique_ptr<BusyNotice> ShowBusy(const std::string& text) override
    {
        return target_ ? target_->ShowBusy(text) : std::make_unique<BusyNotice>();
    }
    void ShowProgress(std::size_t done, std::size_t total) override
    {
        if (target_)
            target_->ShowProgress(done, total);
    }
    void ShowWorkDone(std::uint64_t done, std::uint64_t total) override
    {
        if (target_)
            target_->ShowWorkDone(done, total);
    }
    void StopIfCancelled() override
    {
        if (target_)
            target_->StopIfCancelled();
    }
    std::unique_ptr<CancelWatch> WatchCancel(std::function<void()> stop) override
    {
        return target_ ? target_->WatchCancel(std::move(stop)) : nullptr;
    }

private:
    ControllerUi* target_ = nullptr;
};

struct ControllerCommands::Outcome {
    bool ran = false;  // false: another command was running
    suite::TaskResult<> result;
    bool succeeded = false;  // what the operation reported, when it ran to its end
    double seconds = 0;
};

ControllerCommands::ControllerCommands(wxFrame& frame)
    : frame_(frame), ui_(std::make_unique<ForwardingUi>()), controller_(*ui_)
{}

ControllerCommands::~ControllerCommands()
{
    search_.reset();  // joins the search before the controller it uses goes
}

void ControllerCommands::SetStatus(const wxString& text)
{
    if (frame_.GetStatusBar())
        frame_.SetStatusText(text, 0);
}

void ControllerCommands::StartSearch()
{
    {
        std::lock_guard lock(searchMutex_);
        searching_ = true;
    }
    SetStatus(ToWx("Buscando el controlador..."));
    search_ = std::make_unique<suite::WorkerTask<std::string>>(
        frame_,
        [this](suite::CancelToken&, suite::ProgressSink&) {
            // The probe of each port is short and cannot be interrupted; whatever happens,
            // the commands waiting for the search go on.
            struct EndSearch {
                ControllerCommands& commands;
                ~EndSearch()
                {
                    std::lock_guard lock(commands.searchMutex_);
                    commands.searching_ = false;
                    commands.searchEnded_.notify_all();
                }
            } end{*this};
            return controller_.FindController();
        },
        suite::WorkerTask<std::string>::Handlers{
            {}, [this](suite::TaskResult<std::string> found) {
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
        searchEnded_.wait_for(lock, std::chrono::milliseconds(50));
    }
}

void ControllerCommands::SetTimeouts(const LinkTimeouts& timeouts)
{
    controller_.SetTimeouts(timeouts);
}

template <typename Operation>
ControllerCommands::Outcome ControllerCommands::Run(ControllerOperation operation, Operation work)
{
    Outcome outcome;
    if (busy_)
        return outcome;
    busy_ = true;
    outcome.ran = true;
    std::vector<std::string> messages;
    suite::ProgressWindowOptions options;
    options.title = "Tramelo";
    {
        std::lock_guard lock(searchMutex_);
        options.initialText =
            ToWx(searching_ ? "Buscando el controlador..." : "Conectando con el controlador...");
    }
    options.showTimeLeft = operation != ControllerOperation::Learn;
    const auto started = std::chrono::steady_clock::now();
    const suite::TaskResult<bool> ended = suite::RunWithProgress(
        &frame_, options, [&](suite::CancelToken& cancel, suite::ProgressSink& progress) {
            WaitForSearch(cancel);
            WorkerControllerUi workerUi(operation, cancel, progress);
            struct Detach {
                ForwardingUi& ui;
                std::vector<std::string>& messages;
                WorkerControllerUi& worker;
                ~Detach()
                {
                    ui.Attach(nullptr);
                    messages = worker.Messages();
                }
            } detach{*ui_, messages, workerUi};
            ui_->Attach(&workerUi);
            return work();
        });
    outcome.result = {ended.outcome, ended.error};
    outcome.succeeded = ended.value.value_or(false);
    outcome.seconds = SecondsSince(started);
    busy_ = false;
    for (const std::string& message : messages)
        suite::ShowMessage({.text = suite::ToWx(message), .title = "Tramelo"});
    if (outcome.result.outcome == TaskOutcome::Failed)
        suite::ShowMessage({.text = suite::ToWx(outcome.result.error), .title = "Tramelo"});
    return outcome;
}

bool ControllerCommands::WriteProgram(const ProgramLines& lines)
{
    const Outcome outcome =
        Run(ControllerOperation::Write, [&] { return controller_.WriteProgram(lines); });
    if (!outcome.ran)
        return false;
    if (outcome.result.outcome == TaskOutcome::Done && outcome.succeeded) {
        SetStatus(wxString::Format(ToWx("Programa grabado en el controlador (%zu líneas, %s)"),
                                   lines.size(), suite::FormatDuration(outcome.seconds)));
        return true;
    }
    if (outcome.result.outcome == TaskOutcome::Cancelled) {
        SetStatus(ToWx("Grabación cancelada"));
        ExplainCancel();
        return false;
    }
    SetStatus(ToWx("Error escribiendo el dispositivo"));
    suite::ShowMessage(
        {.text = suite::ToWx("Error escribiendo el dispositivo"), .title = "Tramelo"});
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

std::optional<ProgramLines> ControllerCommands::ReadBack(bool forVerify)
{
    ProgramLines lines;
    const Outcome outcome =
        Run(ControllerOperation::Read, [&] { return controller_.ReadProgram(lines); });
    if (!outcome.ran)
        return std::nullopt;
    if (outcome.result.outcome == TaskOutcome::Cancelled) {
        SetStatus(ToWx(forVerify ? "Verificación cancelada" : "Lectura cancelada"));
        ExplainCancel();
        return std::nullopt;
    }
    if (outcome.result.outcome == TaskOutcome::Done && outcome.succeeded) {
        if (!forVerify)
            SetStatus(wxString::Format(ToWx("Programa leído del controlador (%zu líneas, %s)"),
                                       lines.size(), suite::FormatDuration(outcome.seconds)));
        return lines;
    }
    SetStatus(ToWx("Error leyendo el dispositivo"));
    suite::ShowMessage({.text = suite::ToWx("Error leyendo el dispositivo"), .title = "Tramelo"});
    return std::nullopt;
}

void ControllerCommands::TestLine(const ProgramLines& program, const std::string& text,
                                  const std::string& where)
{
    const Outcome outcome =
        Run(ControllerOperation::Test, [&] { return controller_.TestLine(program, text); });
    if (!outcome.ran)
        return;
    // The test's window may flash by too quickly to read: the status bar keeps the outcome.
    switch (outcome.result.outcome) {
        case TaskOutcome::Done:
            SetStatus(ToWx((outcome.succeeded ? "Probado: " : "Error al probar ") + where));
            break;
        case TaskOutcome::Cancelled:
            SetStatus(ToWx("Prueba cancelada: " + where));
            ExplainCancel();
            break;
        case TaskOutcome::Failed:
            SetStatus(ToWx("Error al probar " + where));
            break;
    }
}

// A cancel between two commands needs no word; one that erased the controller or cut a
// command short leaves the controller in a state the user must know of.
void ControllerCommands::ExplainCancel()
{
    if (controller_.HoldsIncompleteProgram())
        suite::ShowMessage({.text = suite::ToWx(IncompleteProgramText), .title = "Tramelo"});
    else if (controller_.WasCutShort())
        suite::ShowMessage({.text = suite::ToWx(CutShortText), .title = "Tramelo"});
}

std::optional<ControllerCommands::Learnt> ControllerCommands::Learn(const std::string& command,
                                                                    const std::string& rawSlot,
                                                                    char listLetter)
{
    Learnt learnt;
    const Outcome outcome = Run(ControllerOperation::Learn, [&] {
        learnt.learnt = controller_.SendAndWait(command);
        if (!learnt.learnt)
            return false;
        if (!rawSlot.empty()) {
            learnt.answer.push_back(controller_.ReadRawCode(rawSlot));
            learnt.fetched = true;
        } else {
            learnt.fetched = controller_.ReadList(std::string(1, listLetter), learnt.answer);
        }
        return learnt.fetched;
    });
    if (outcome.ran && outcome.result.outcome == TaskOutcome::Cancelled)
        ExplainCancel();
    if (!outcome.ran || outcome.result.outcome != TaskOutcome::Done)
        return std::nullopt;
    return learnt;
}

}  // namespace tramelo
