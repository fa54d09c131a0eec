#pragma once
// The command-line framework of tramelo-cli, vistrel-cli and vantel-cli: sub-commands, one
// dispatch and one set of exit statuses. Each program keeps its own wording (language, layout
// of its help and messages) in a CommandLineProgram.

#include <stdexcept>
#include <string>
#include <vector>

namespace suite {

// Exit statuses, as shells and scripts expect them.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;        ///< the command could not do its work
inline constexpr int ExitUsage = 2;          ///< wrong command line
inline constexpr int ExitInterrupted = 130;  ///< ended by Ctrl+C, as shells report it

/// Wrong arguments: the program prints the message and where to find the usage; status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CliCommand {
    std::string name{};      ///< "write"
    std::string synopsis{};  ///< its arguments for usage lines: "[--force] ARCHIVO"
    std::string summary{};   ///< one line for the program's help
    std::string help{};      ///< the command's own help text
    /// Runs with the arguments after the name and returns the exit status. Throws UsageError
    /// for wrong arguments, any other std::exception for a failure (status 1).
    int (*run)(const std::vector<std::string>& arguments) = nullptr;
};

/// Commands that register themselves from their own files, in registration order:
///   const suite::RegisterCliCommand registered{{.name = "check", ...}};
std::vector<CliCommand>& RegisteredCliCommands();
struct RegisterCliCommand {
    explicit RegisterCliCommand(CliCommand command);
};

/// The command of that name, or nullptr.
const CliCommand* FindCliCommand(const std::vector<CliCommand>& commands, const std::string& name);

/// "-h", "--help" or "help".
bool IsHelpRequest(const std::string& argument);

/// What one program says, and how it reads requests for help.
class CommandLineProgram {
public:
    virtual ~CommandLineProgram() = default;

    /// The program's name as "--version" prints it before the suite's version: "tramelo-cli".
    virtual const char* Name() const = 0;

    virtual const std::vector<CliCommand>& Commands() const = 0;
    /// No arguments at all (status 2 follows).
    virtual void ReportMissingCommand() const = 0;
    /// The first argument asks for help; returns the status.
    virtual int ShowHelp(const std::vector<std::string>& arguments) const = 0;
    /// No command has that name (status 2 follows).
    virtual void ReportUnknownCommand(const std::string& name) const = 0;
    /// Whether the arguments after a command's name ask for its help, which is then printed
    /// with status 0 instead of running it. Programs whose commands read --help themselves
    /// keep the default.
    virtual bool AsksForCommandHelp(const std::vector<std::string>& arguments) const;
    virtual void PrintCommandHelp(const CliCommand& command) const = 0;
    virtual void ReportUsageError(const CliCommand& command, const std::string& message) const = 0;
    virtual void ReportFailure(const CliCommand& command, const std::string& message) const = 0;
};

/// Runs the command named by the first argument and returns the process's exit status.
/// "--version" alone prints the program's name and the suite's version.
int RunCommandLine(const CommandLineProgram& program, const std::vector<std::string>& arguments);

}  // namespace suite
