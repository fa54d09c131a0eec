#pragma once
// The commands of tramelo-cli. Each one lives in its own *_command.cpp.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli_arguments.h"

struct CliCommand {
    const char* name;      // "write"
    const char* synopsis;  // "[--force] ARCHIVO", for the usage lines
    const char* summary;   // one line for the overall help
    const char* help;      // the command's own help, after its usage line
    /// Runs with the arguments after the name and returns the exit status; throws UsageError.
    int (*run)(const std::vector<std::string>& arguments);
};

extern const CliCommand PortsCommand;
extern const CliCommand CheckCommand;
extern const CliCommand WriteCommand;
extern const CliCommand ReadCommand;
extern const CliCommand TestCommand;

/// Prints the command's help to standard output.
void PrintCommandHelp(const CliCommand& command);

/// Splits a command's arguments and requires `operands` of them. Prints the command's help and
/// returns nothing when --help was given; throws UsageError for wrong arguments.
std::optional<CommandArguments> ParseCommand(const CliCommand& command, const std::vector<std::string>& arguments,
                                             const std::set<std::string>& options, std::size_t operands);
