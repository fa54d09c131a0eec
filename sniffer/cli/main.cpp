// vantel-cli: Vantel's listeners and tools without a window.

#include "sniffer/cli/commands.h"
#include "sniffer/engine/open_file_limit.h"
#include "suite/printable_text.h"

#include <clocale>
#include <cstdio>

namespace vantel {
namespace {

// Gives suite::RunCommandLine the commands, wording and output of vantel-cli. Help that was asked
// for goes to standard output, so it can be piped, while the overview after a missing or unknown
// command goes to standard error.
class VantelCommandLine : public suite::CommandLineProgram {
public:
    const char* Name() const override { return "vantel-cli"; }
    const std::vector<suite::CliCommand>& Commands() const override { return commands_; }
    const suite::UsageWording& Wording() const override { return wording_; }
    void ReportMissingCommand() const override { PrintOverview(stderr); }
    int ShowHelp(const std::vector<std::string>&) const override
    {
        PrintOverview(stdout);
        return suite::ExitSuccess;
    }
    void ReportUnknownCommand(const std::string& name) const override
    {
        std::fprintf(stderr, "vantel-cli: unknown command '%s'\n\n", name.c_str());
        PrintOverview(stderr);
    }
    // Written with fputs, not as a format string, so a percent sign in a help text comes out as it
    // stands.
    void PrintCommandHelp(const suite::CliCommand& command) const override
    {
        std::fputs(command.help.c_str(), stdout);
    }
    // The message can quote what the user typed, so it is escaped; the command name comes from the
    // table below and is printed as is.
    void ReportUsageError(const suite::CliCommand& command,
                          const std::string& message) const override
    {
        std::fprintf(stderr, "vantel-cli %s: %s\nRun 'vantel-cli %s --help' for its options.\n",
                     command.name.c_str(), suite::EscapeControlCharacters(message).c_str(),
                     command.name.c_str());
    }
    // Messages carry file names and peers' texts: shown with their control bytes escaped.
    void ReportFailure(const suite::CliCommand& command, const std::string& message) const override
    {
        std::fprintf(stderr, "vantel-cli %s: %s\n", command.name.c_str(),
                     suite::EscapeControlCharacters(message).c_str());
    }
    void ReportInternalError(const suite::CliCommand& command,
                             const suite::ExceptionDescription& exception) const override
    {
        suite::LogInternalError("vantel-cli: internal error in \"" + command.name +
                                    "\": " + suite::EscapeControlCharacters(exception.Summary()),
                                exception);
    }

private:
    void PrintOverview(std::FILE* out) const
    {
        std::fprintf(out, "Usage: vantel-cli COMMAND [OPTIONS]\n\nCommands:\n");
        // Names are padded to ten columns, so "group" gets five extra spaces and the summaries
        // line up; a longer name would push its summary to the right, not be cut.
        for (const suite::CliCommand& command : commands_)
            std::fprintf(out, "  %-10s %s\n", command.name.c_str(), command.summary.c_str());
        std::fprintf(out,
                     "\nRun 'vantel-cli COMMAND --help' for the options of a command;\n"
                     "'vantel-cli --version' prints the version.\n");
    }

    const suite::UsageWording wording_{"unknown option '{}'", "option {} needs a value",
                                       "missing arguments", "unexpected argument '{}'"};
    // Copies the command objects defined in other source files, in the order the overview lists
    // them. This happens inside main, after those globals are initialised; a global
    // VantelCommandLine could copy them too early.
    const std::vector<suite::CliCommand> commands_ = {GroupCommand, ListenCommand, WhoisCommand};
};

}  // namespace
}  // namespace vantel

int main(int argc, char** argv)
{
    // Timestamps follow the user's date format, taken from the environment's locale.
    std::setlocale(LC_ALL, "");
    vantel::RaiseOpenFileLimit();
    // argv[0], the program name, is left out. The temporary VantelCommandLine lives until
    // RunCommandLine returns, and that result becomes the exit status.
    return suite::RunCommandLine(vantel::VantelCommandLine(),
                                 std::vector<std::string>(argv + 1, argv + argc));
}
