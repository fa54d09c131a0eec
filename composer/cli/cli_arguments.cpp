/*
 * Sorts a command's arguments into options and operands in one pass, then lets the caller insist
 * on an exact operand count.
 */
#include "composer/cli/cli_arguments.h"

CommandArguments SplitArguments(const std::vector<std::string>& arguments,
                                const std::set<std::string>& known)
{
    CommandArguments split;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        // A lone "-" or an empty argument is too short to be an option and becomes an operand.
        // With "--force -- -x", "--force" is an option and "-x" an operand.
        if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
            split.operands.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            split.options.insert("--help");
        } else if (known.count(argument) != 0) {
            split.options.insert(argument);
        } else {
            throw UsageError("opción desconocida: " + argument);
        }
    }
    return split;
}

void RequireOperands(const CommandArguments& arguments, std::size_t count)
{
    if (arguments.operands.size() < count)
        throw UsageError("faltan argumentos");
    // With count 1 and operands a, b, c, the message names b, the first one too many.
    if (arguments.operands.size() > count)
        throw UsageError("sobran argumentos: " + arguments.operands[count]);
}
