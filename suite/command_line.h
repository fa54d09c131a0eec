#pragma once
// The command-line framework of tramelo-cli, vistrel-cli and vantel-cli: sub-commands, one
// dispatch, one option parser (suite/command_arguments.h) and one set of exit statuses. Each
// program keeps its own wording (language, layout of its help and messages) in a
// CommandLineProgram and lists its commands there, in the order its help shows them.

#include "suite/command_arguments.h"
#include "suite/internal_error.h"

#include <string>
#include <vector>

namespace suite {

// Exit statuses, as shells and scripts expect them.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;        ///< the command could not do its work
inline constexpr int ExitUsage = 2;          ///< wrong command line
inline constexpr int ExitInterrupted = 130;  ///< ended by Ctrl+C, as shells report it

struct CliCommand {
    std::string name{};        ///< "write"
    std::string synopsis{};    ///< its arguments for usage lines: "[--force] ARCHIVO"
    std::string summary{};     ///< one line for the program's help
    std::string help{};        ///< the command's own help text
    CommandOptions options{};  ///< the options it knows besides -h and --help
    /// Runs with the arguments after the name, split, and returns the exit status. Throws
    /// UsageError for wrong arguments, another suite::Error for a failure (status 1) and
    /// OperationCancelled when Ctrl+C stopped it (status 130). Anything else is a fault of the
    /// program: reported as an internal error (status 1).
    int (*run)(const CommandArguments& arguments) = nullptr;
};

/// The command of that name, or nullptr.
const CliCommand* FindCliCommand(const std::vector<CliCommand>& commands, const std::string& name);

/// What one program says.
class CommandLineProgram {
public:
    virtual ~CommandLineProgram() = default;

    /// The program's name as "--version" prints it before the suite's version: "tramelo-cli".
    virtual const char* Name() const = 0;

    virtual const std::vector<CliCommand>& Commands() const = 0;
    /// How the program words a wrong option or a wrong number of operands.
    virtual const UsageWording& Wording() const = 0;
    /// No arguments at all (status 2 follows).
    virtual void ReportMissingCommand() const = 0;
    /// The first argument is "-h", "--help" or "help"; returns the status.
    virtual int ShowHelp(const std::vector<std::string>& arguments) const = 0;
    /// No command has that name (status 2 follows).
    virtual void ReportUnknownCommand(const std::string& name) const = 0;
    /// The command's arguments hold "-h" or "--help" (status 0 follows).
    virtual void PrintCommandHelp(const CliCommand& command) const = 0;
    virtual void ReportUsageError(const CliCommand& command, const std::string& message) const = 0;
    virtual void ReportFailure(const CliCommand& command, const std::string& message) const = 0;
    /// The command ended by something that is no suite::Error: a fault of the program, not a
    /// message for the user. Says so on standard error, in the program's words, naming the
    /// command and what is known of the exception (status 1 follows).
    virtual void ReportInternalError(const CliCommand& command,
                                     const ExceptionDescription& exception) const = 0;
};

/// Runs the command named by the first argument and returns the process's exit status.
/// "--version" alone prints the program's name and the suite's version. A command's wrong
/// options are reported before its help is printed, and its help before it runs.
int RunCommandLine(const CommandLineProgram& program, const std::vector<std::string>& arguments);

}  // namespace suite
