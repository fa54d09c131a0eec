#include "composer/cli/commands.h"
#include "composer/link/controller_work.h"

namespace tramelo {

int ReportInterrupted(TerminalUi& ui, const Controller& controller, const std::string& stopped)
{
    ui.ShowError(controller.HoldsIncompleteProgram() ? IncompleteProgramText : stopped);
    return suite::ExitInterrupted;
}

}  // namespace tramelo
