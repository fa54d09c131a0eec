/*
 * Collects the commands in one shared list, in the order they register, and picks option values
 * out of an argument vector.
 */
#include "cli_command.h"

namespace {

std::vector<CliCommand>& Registry()
{
    // Created on first use, so registrations from static initialisers in other source files find
    // it ready whatever their order.
    static std::vector<CliCommand> commands;
    return commands;
}

}  // namespace

bool RegisterCommand(const CliCommand& command)
{
    Registry().push_back(command);
    return true;
}

const std::vector<CliCommand>& Commands()
{
    return Registry();
}

bool TakeOption(const std::vector<std::string>& arguments, std::size_t& index, const std::string& name, std::string& value)
{
    const std::string& argument = arguments[index];
    if (argument == name) {
        if (index + 1 >= arguments.size()) throw UsageError("option " + name + " needs a value");
        value = arguments[index + 1];
        index += 2;
        return true;
    }
    // Searching from position 0 matches at the start only.
    if (argument.rfind(name + "=", 0) == 0) {
        value = argument.substr(name.size() + 1);
        index += 1;
        return true;
    }
    return false;
}
