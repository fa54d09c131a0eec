/*
 * Tells how an interrupted operation left the controller, an incomplete program outranking a
 * command cut short, and returns the interrupted status.
 */
#include "composer/cli/commands.h"
#include "composer/link/controller_work.h"

namespace tramelo {

int ReportInterrupted(TerminalUi& ui, const Controller& controller, const std::string& stopped)
{
    if (controller.HoldsIncompleteProgram())
        ui.ShowError(IncompleteProgramText);
    else
        ui.ShowError(controller.WasCutShort() ? stopped + ". " + CutShortText : stopped);
    return suite::ExitInterrupted;
}

}  // namespace tramelo
