#include "composer/link/controller_progress.h"

#include <algorithm>
#include <exception>

namespace tramelo {

namespace {
const char* const LearnAdvice = "Apunte el control remoto al controlador y pulse la tecla";
const char* const LearnStepText = "Esperando . . .";
const char* const WaitingText = "Esperando respuesta del controlador...";
}  // namespace

const char* const IncompleteProgramText =
    "Grabación cancelada: el controlador quedó con un programa incompleto.\n"
    "Grabe el programa de nuevo antes de usar el controlador.";

const char* const IncompleteWriteText =
    "Error escribiendo el dispositivo: el controlador quedó con un programa incompleto.\n"
    "Grabe el programa de nuevo antes de usar el controlador.";

const char* const CutShortText =
    "La operación se canceló a mitad de una orden: el controlador puede seguir ocupado con ella "
    "unos segundos. Su programa no cambió.";

std::string ControllerProgressText(ControllerOperation operation, const std::string& stepText,
                                   std::uint64_t done, std::uint64_t total)
{
    if (operation == ControllerOperation::Learn && stepText == LearnStepText)
        return LearnAdvice;
    std::string text;
    if (total > 0) {
        // The item under way is counted, so the count reaches the total with the last one.
        const std::uint64_t current = std::min(done + 1, total);
        const bool reading = operation == ControllerOperation::Read;
        text = (reading ? "Leyendo QTR: " : "Grabando: línea ") + std::to_string(current) + " de " +
               std::to_string(total);
    }
    if (!stepText.empty())
        text += (text.empty() ? "" : "\n") + stepText;
    // Between two steps (after the erase, before the first line) the controller is still
    // being waited for: the window never goes blank.
    if (text.empty())
        text = WaitingText;
    return text;
}

ControllerProgress::ControllerProgress(ControllerOperation operation, suite::ProgressSink& sink)
    : operation_(operation), sink_(sink)
{}

ControllerProgress::Step::Step(ControllerProgress& progress, std::string text)
    : progress_(progress), exceptionsAtStart_(std::uncaught_exceptions())
{
    progress_.steps_.push_back(std::move(text));
    progress_.Report();
}

ControllerProgress::Step::~Step()
{
    progress_.steps_.pop_back();
    if (std::uncaught_exceptions() == exceptionsAtStart_)
        progress_.Report();
}

void ControllerProgress::Count(std::size_t done, std::size_t total, std::uint64_t workDone,
                               std::uint64_t workTotal)
{
    done_ = done;
    total_ = total;
    workDone_ = workDone;
    workTotal_ = workTotal;
    Report();
}

void ControllerProgress::Report()
{
    if (finished_)
        return;
    const std::string step = steps_.empty() ? std::string() : steps_.back();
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
    sink_.Report({ControllerProgressText(operation_, step, done_, total_), gaugeDone, gaugeTotal});
}

}  // namespace tramelo
