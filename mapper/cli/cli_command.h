#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace vistrel::cli {

// Exit statuses, as shells and scripts expect them.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // findings, or the operation failed
inline constexpr int kExitUsage = 2;

/// One sub-command of vistrel-cli.
struct CliCommand {
    std::string name;       ///< "check"
    std::string arguments;  ///< "PROYECTO.xml"
    std::string summary;    ///< one line for --help
    /// Runs with the arguments after the name; returns the exit status. Throws UsageError for
    /// wrong arguments, any other std::exception for a failure (printed, status 1).
    int (*run)(const std::vector<std::string>& arguments);
};

/// Wrong arguments: main prints the message and the command's usage, status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The registered sub-commands, in registration order.
std::vector<CliCommand>& CliCommands();

/// Defined at namespace scope in a command's file, registers it before main runs:
///   const RegisterCliCommand registered{{"check", "PROYECTO.xml", "...", &RunCheck}};
struct RegisterCliCommand {
    explicit RegisterCliCommand(CliCommand command) { CliCommands().push_back(std::move(command)); }
};

/// Throws UsageError unless there are exactly `count` arguments.
void RequireArguments(const std::vector<std::string>& arguments, std::size_t count);

}  // namespace vistrel::cli
