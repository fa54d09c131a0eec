/*
 * Keeps the shared list of sub-commands and rejects a wrong argument count, quoting the first
 * surplus argument.
 */
#include "cli_command.h"

namespace vistrel::cli {

std::vector<CliCommand>& CliCommands()
{
    // Built on the first call, so a registration during another file's static initialisation finds
    // a live vector.
    static std::vector<CliCommand> commands;
    return commands;
}

void RequireArguments(const std::vector<std::string>& arguments, std::size_t count)
{
    if (arguments.size() < count)
        throw UsageError("faltan argumentos");
    if (arguments.size() > count)
        throw UsageError("sobra el argumento \"" + arguments[count] + "\"");
}

}  // namespace vistrel::cli
