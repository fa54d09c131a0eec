#pragma once
// The commands of tramelo-cli. Each one lives in its own *_command.cpp.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "composer/cli/cli_arguments.h"

// Each command's help is printed after its usage line.
using suite::CliCommand;

extern const CliCommand PortsCommand;
extern const CliCommand CheckCommand;
extern const CliCommand WriteCommand;
extern const CliCommand ReadCommand;
extern const CliCommand TestCommand;

/// Prints the command's help to standard output.
void PrintCommandHelp(const CliCommand& command);

/// Splits a command's arguments and requires `operands` of them. Prints the command's help and
/// returns nothing when --help was given; throws UsageError for wrong arguments.
std::optional<CommandArguments> ParseCommand(const CliCommand& command,
                                             const std::vector<std::string>& arguments,
                                             const std::set<std::string>& options,
                                             std::size_t operands);
