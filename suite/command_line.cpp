/*
 * Turns a program's argument list into one command run and one exit status. The words --version
 * and help are handled before the command lookup; after it, the command's arguments are split, its
 * help is printed if requested, and otherwise it runs. Exceptions from the split or the run are
 * mapped to a report and a status here.
 */
#include "suite/command_line.h"

#include "suite/error.h"
#include "suite/progress.h"
#include "suite_version.h"

#include <algorithm>
#include <cstdio>

namespace suite {

const CliCommand* FindCliCommand(const std::vector<CliCommand>& commands, const std::string& name)
{
    const auto found =
        std::find_if(commands.begin(), commands.end(),
                     [&](const CliCommand& command) { return command.name == name; });
    // The pointer leads into the caller's vector and is valid only while that vector lives
    // unchanged.
    return found == commands.end() ? nullptr : &*found;
}

int RunCommandLine(const CommandLineProgram& program, const std::vector<std::string>& arguments)
{
    if (arguments.empty()) {
        program.ReportMissingCommand();
        return ExitUsage;
    }
    const std::string& first = arguments.front();
    // With further words, "--version" is looked up as a command name instead.
    if (arguments.size() == 1 && first == "--version") {
        std::printf("%s %s\n", program.Name(), SuiteVersion);
        return ExitSuccess;
    }
    if (first == "-h" || first == "--help" || first == "help")
        return program.ShowHelp(arguments);
    const CliCommand* command = FindCliCommand(program.Commands(), first);
    if (!command) {
        program.ReportUnknownCommand(first);
        return ExitUsage;
    }
    try {
        // Splitting inside the try lets a wrong option be reported like a usage error thrown by
        // the command itself.
        const CommandArguments split({arguments.begin() + 1, arguments.end()}, command->options,
                                     program.Wording());
        if (split.HelpRequested()) {
            program.PrintCommandHelp(*command);
            return ExitSuccess;
        }
        return command->run(split);
    } catch (const UsageError& error) {
        // UsageError derives from Error, so its handler must stand first or wrong arguments would
        // end with status 1.
        program.ReportUsageError(*command, error.what());
        return ExitUsage;
    } catch (const Error& error) {
        program.ReportFailure(*command, error.what());
        return ExitFailure;
    } catch (const OperationCancelled&) {
        // A command that does not say itself what Ctrl+C stopped ends as the shell expects.
        return ExitInterrupted;
    } catch (...) {
        program.ReportInternalError(*command, DescribeCurrentException());
        return ExitFailure;
    }
}

}  // namespace suite
