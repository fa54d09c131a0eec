#pragma once
// The commands of vantel-cli, each in its own *_command.cpp; main.cpp lists them.

#include "suite/command_line.h"

namespace vantel {

extern const suite::CliCommand GroupCommand;
extern const suite::CliCommand ListenCommand;
extern const suite::CliCommand WhoisCommand;

}  // namespace vantel
