#include "composer/cli/controller_run.h"

#include "composer/cli/terminal_text.h"
#include "composer/link/controller_progress.h"

namespace tramelo {

ControllerRun::ControllerRun() : interrupts_(cancel_) {}

void ControllerRun::ReportFailure(const OperationEndTexts& texts, const std::string& error)
{
    progress_.Finish();
    PrintError(error);
    // A write stopped after the erase leaves the controller with part of a program: the user
    // must know, last, whatever stopped it.
    if (controller_.LeftIncompleteProgram())
        PrintError(IncompleteWriteText);
    else if (!texts.failed.empty())
        PrintError(texts.failed);
    exitStatus_ = suite::ExitFailure;
}

// Said as the window says it: a write stopped after the erase leaves an incomplete program,
// to be written again; a cancel that cut a command short may leave the controller busy.
void ControllerRun::ReportStop(const OperationEndTexts& texts)
{
    progress_.Finish();
    if (controller_.LeftIncompleteProgram())
        PrintError(IncompleteProgramText);
    else
        PrintError(controller_.WasCutShort() ? texts.stopped + ". " + CutShortText : texts.stopped);
    exitStatus_ = suite::ExitInterrupted;
}

std::optional<std::vector<std::string>> ReadFromController(ControllerRun& run,
                                                           const std::string& stopped)
{
    return run.Run(
        {"Error leyendo el dispositivo", stopped},
        [](Controller& controller, suite::CancelToken& cancel, suite::ProgressSink& progress) {
            return controller.ReadProgram(cancel, progress);
        });
}

bool TellSkippedLines(const ProgramWrite& written)
{
    if (written.Complete())
        return true;
    for (const std::string& message : written.skippedLines)
        PrintError(message);
    PrintError(IncompleteWriteText);
    return false;
}

}  // namespace tramelo
