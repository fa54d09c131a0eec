// vantel-cli: Vantel's listeners and tools without a window.

#include "suite/command_line.h"

#include <algorithm>
#include <clocale>
#include <cstdio>

namespace {

class VantelCommandLine : public suite::CommandLineProgram {
public:
    const char* Name() const override { return "vantel-cli"; }
    const std::vector<suite::CliCommand>& Commands() const override
    {
        return suite::RegisteredCliCommands();
    }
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
    bool AsksForCommandHelp(const std::vector<std::string>& arguments) const override
    {
        return std::any_of(arguments.begin(), arguments.end(),
                           [](const std::string& a) { return a == "-h" || a == "--help"; });
    }
    void PrintCommandHelp(const suite::CliCommand& command) const override
    {
        std::fputs(command.help.c_str(), stdout);
    }
    void ReportUsageError(const suite::CliCommand& command,
                          const std::string& message) const override
    {
        std::fprintf(stderr, "vantel-cli %s: %s\nRun 'vantel-cli %s --help' for its options.\n",
                     command.name.c_str(), message.c_str(), command.name.c_str());
    }
    void ReportFailure(const suite::CliCommand& command, const std::string& message) const override
    {
        std::fprintf(stderr, "vantel-cli %s: %s\n", command.name.c_str(), message.c_str());
    }

private:
    void PrintOverview(std::FILE* out) const
    {
        std::fprintf(out, "Usage: vantel-cli COMMAND [OPTIONS]\n\nCommands:\n");
        std::vector<suite::CliCommand> commands = Commands();
        std::sort(
            commands.begin(), commands.end(),
            [](const suite::CliCommand& a, const suite::CliCommand& b) { return a.name < b.name; });
        for (const suite::CliCommand& command : commands)
            std::fprintf(out, "  %-10s %s\n", command.name.c_str(), command.summary.c_str());
        std::fprintf(out,
                     "\nRun 'vantel-cli COMMAND --help' for the options of a command;\n"
                     "'vantel-cli --version' prints the version.\n");
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // Timestamps follow the user's date format, taken from the environment's locale.
    std::setlocale(LC_ALL, "");
    return suite::RunCommandLine(VantelCommandLine(),
                                 std::vector<std::string>(argv + 1, argv + argc));
}
