#include "suite/command_line.h"

#include "suite_version.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>

namespace suite {

std::vector<CliCommand>& RegisteredCliCommands()
{
    static std::vector<CliCommand> commands;
    return commands;
}

RegisterCliCommand::RegisterCliCommand(CliCommand command)
{
    RegisteredCliCommands().push_back(std::move(command));
}

const CliCommand* FindCliCommand(const std::vector<CliCommand>& commands, const std::string& name)
{
    const auto found =
        std::find_if(commands.begin(), commands.end(),
                     [&](const CliCommand& command) { return command.name == name; });
    return found == commands.end() ? nullptr : &*found;
}

bool IsHelpRequest(const std::string& argument)
{
    return argument == "-h" || argument == "--help" || argument == "help";
}

bool CommandLineProgram::AsksForCommandHelp(const std::vector<std::string>&) const
{
    return false;
}

int RunCommandLine(const CommandLineProgram& program, const std::vector<std::string>& arguments)
{
    if (arguments.empty()) {
        program.ReportMissingCommand();
        return ExitUsage;
    }
    if (arguments.size() == 1 && arguments.front() == "--version") {
        std::printf("%s %s\n", program.Name(), SuiteVersion);
        return ExitSuccess;
    }
    if (IsHelpRequest(arguments.front()))
        return program.ShowHelp(arguments);
    const CliCommand* command = FindCliCommand(program.Commands(), arguments.front());
    if (!command) {
        program.ReportUnknownCommand(arguments.front());
        return ExitUsage;
    }
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    if (program.AsksForCommandHelp(rest)) {
        program.PrintCommandHelp(*command);
        return ExitSuccess;
    }
    try {
        return command->run(rest);
    } catch (const UsageError& error) {
        program.ReportUsageError(*command, error.what());
        return ExitUsage;
    } catch (const std::exception& error) {
        program.ReportFailure(*command, error.what());
        return ExitFailure;
    }
}

}  // namespace suite
