#pragma once
// The commands of tramelo-cli, each in its own *_command.cpp; main.cpp lists them in the order
// its help shows them.

#include "composer/cli/program_name.h"
#include "composer/cli/terminal_text.h"
#include "suite/command_line.h"

#include <string>

namespace tramelo {

extern const suite::CliCommand PortsCommand;
extern const suite::CliCommand CheckCommand;
extern const suite::CliCommand WriteCommand;
extern const suite::CliCommand ReadCommand;
extern const suite::CliCommand TestCommand;
extern const suite::CliCommand VerifyCommand;

}  // namespace tramelo
