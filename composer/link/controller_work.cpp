#include "composer/link/controller_work.h"

#include <algorithm>

namespace tramelo {

namespace {
const char* const LearnAdvice = "Apunte el control remoto al controlador y pulse la tecla";
const char* const LearnBusyText = "Esperando . . .";
const char* const WaitingText = "Esperando respuesta del controlador...";
}  // namespace

const char* const IncompleteProgramText =
    "Grabación cancelada: el controlador quedó con un programa incompleto.\n"
    "Grabe el programa de nuevo antes de usar el controlador.";

const char* const CutShortText =
    "La operación se canceló a mitad de una orden: el controlador puede seguir ocupado con ella "
    "unos segundos. Su programa no cambió.";

namespace {
class TokenWatch : public CancelWatch {
public:
    TokenWatch(suite::CancelToken& token, std::function<void()> stop)
        : waker_(token, std::move(stop))
    {}

private:
    suite::CancelToken::ScopedWaker waker_;
};
}  // namespace

std::unique_ptr<CancelWatch> WatchCancelToken(suite::CancelToken& token, std::function<void()> stop)
{
    return std::make_unique<TokenWatch>(token, std::move(stop));
}

std::string ControllerProgressText(ControllerOperation operation, const std::string& busyText,
                                   std::uint64_t done, std::uint64_t total)
{
    if (operation == ControllerOperation::Learn && busyText == LearnBusyText)
        return LearnAdvice;
    std::string text;
    if (total > 0) {
        // The item under way is counted, so the count reaches the total with the last one.
        const std::uint64_t current = std::min(done + 1, total);
        const bool reading = operation == ControllerOperation::Read;
        text = (reading ? "Leyendo QTR: " : "Grabando: línea ") + std::to_string(current) + " de " +
               std::to_string(total);
    }
    if (!busyText.empty())
        text += (text.empty() ? "" : "\n") + busyText;
    // Between two notices (after the erase, before the first line) the controller is still
    // being waited for: the window never goes blank.
    if (text.empty())
        text = WaitingText;
    return text;
}

class WorkerControllerUi::Notice : public BusyNotice {
public:
    explicit Notice(WorkerControllerUi& owner) : owner_(owner) {}
    ~Notice() override
    {
        owner_.busyTexts_.pop_back();
        owner_.Report();
    }

private:
    WorkerControllerUi& owner_;
};

WorkerControllerUi::WorkerControllerUi(ControllerOperation operation, suite::CancelToken& cancel,
                                       suite::ProgressSink& progress)
    : operation_(operation), cancel_(cancel), progress_(progress)
{}

void WorkerControllerUi::ShowError(const std::string& text)
{
    messages_.push_back(text);
}

std::unique_ptr<BusyNotice> WorkerControllerUi::ShowBusy(const std::string& text)
{
    busyTexts_.push_back(text);
    Report();
    return std::make_unique<Notice>(*this);
}

void WorkerControllerUi::ShowProgress(std::size_t doneSteps, std::size_t totalSteps)
{
    done_ = doneSteps;
    total_ = totalSteps;
    Report();
}

void WorkerControllerUi::ShowWorkDone(std::uint64_t doneWork, std::uint64_t totalWork)
{
    // Reported with the count that follows: one report a step.
    workDone_ = doneWork;
    workTotal_ = totalWork;
}

void WorkerControllerUi::StopIfCancelled()
{
    if (cancel_.IsCancelled())
        throw suite::OperationCancelled();
}

std::unique_ptr<CancelWatch> WorkerControllerUi::WatchCancel(std::function<void()> stop)
{
    return WatchCancelToken(cancel_, std::move(stop));
}

void WorkerControllerUi::Report()
{
    const std::string busy = busyTexts_.empty() ? std::string() : busyTexts_.back();
    std::uint64_t gaugeDone = workTotal_ > 0 ? workDone_ : done_;
    const std::uint64_t gaugeTotal = workTotal_ > 0 ? workTotal_ : total_;
    if (gaugeTotal > 0) {
        // An estimate that grows (the raw slots of a read become known) must not pull the
        // gauge back: it waits where it was until the work catches up.
        const double fraction = double(std::min(gaugeDone, gaugeTotal)) / double(gaugeTotal);
        if (fraction < shownFraction_)
            gaugeDone = static_cast<std::uint64_t>(shownFraction_ * double(gaugeTotal) + 0.5);
        else
            shownFraction_ = fraction;
    }
    progress_.Report(
        {ControllerProgressText(operation_, busy, done_, total_), gaugeDone, gaugeTotal});
}

}  // namespace tramelo
