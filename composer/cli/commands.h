#pragma once
// The commands of tramelo-cli, each in its own *_command.cpp; main.cpp lists them in the order
// its help shows them.

#include <string>

#include "composer/cli/program_name.h"
#include "composer/cli/terminal_ui.h"
#include "composer/link/controller.h"
#include "suite/command_line.h"

namespace tramelo {

extern const suite::CliCommand PortsCommand;
extern const suite::CliCommand CheckCommand;
extern const suite::CliCommand WriteCommand;
extern const suite::CliCommand ReadCommand;
extern const suite::CliCommand TestCommand;
extern const suite::CliCommand VerifyCommand;

/// After Ctrl+C stopped a controller operation (the port is closed by then): says in what
/// state the controller is, as the window does — a write stopped after the erase leaves it
/// with an incomplete program, to be written again — or else `stopped` ("Lectura cancelada").
/// Returns suite::ExitInterrupted.
int ReportInterrupted(TerminalUi& ui, const Controller& controller, const std::string& stopped);

}  // namespace tramelo
