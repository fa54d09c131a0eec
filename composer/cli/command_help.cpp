/*
 * Parses a command's arguments in one call for the commands, answering a help request on the way.
 */
#include <iostream>

#include "composer/cli/commands.h"

void PrintCommandHelp(const CliCommand& command)
{
    const std::string synopsis = command.synopsis;
    std::cout << "Uso: " << ProgramName << " " << command.name << (synopsis.empty() ? "" : " ")
              << synopsis << "\n\n"
              << command.help;
}

std::optional<CommandArguments> ParseCommand(const CliCommand& command,
                                             const std::vector<std::string>& arguments,
                                             const std::set<std::string>& options,
                                             std::size_t operands)
{
    CommandArguments split = SplitArguments(arguments, options);
    // Help is handled before the operands are counted, so "--help" works without them. The empty
    // result tells the caller that nothing is left to run.
    if (split.Has("--help")) {
        PrintCommandHelp(command);
        return std::nullopt;
    }
    RequireOperands(split, operands);
    return split;
}
