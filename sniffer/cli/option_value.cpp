/*
 * Recognises one named option at the current argument and moves the index by two or one; without a
 * match, index and value stay untouched.
 */
#include "sniffer/cli/option_value.h"

#include "suite/command_line.h"

bool TakeOption(const std::vector<std::string>& arguments, std::size_t& index,
                const std::string& name, std::string& value)
{
    const std::string& argument = arguments[index];
    if (argument == name) {
        if (index + 1 >= arguments.size())
            throw suite::UsageError("option " + name + " needs a value");
        value = arguments[index + 1];
        index += 2;
        return true;
    }
    // "--port=" matches with an empty value, while "--ports" does not match "--port".
    if (argument.rfind(name + "=", 0) == 0) {
        value = argument.substr(name.size() + 1);
        index += 1;
        return true;
    }
    return false;
}
