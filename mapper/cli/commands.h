#pragma once
// The commands of vistrel-cli, each in its own *_command.cpp; main.cpp lists them.

#include "suite/command_line.h"

namespace vistrel::cli {

extern const suite::CliCommand CheckCommand;
extern const suite::CliCommand CopyCommand;
extern const suite::CliCommand ServeCommand;

}  // namespace vistrel::cli
