/*
 * Turns a wrong argument count into a usage error, naming the first surplus argument: with count
 * 1, {"a", "b", "c"} reports "b".
 */
#include "mapper/cli/required_arguments.h"

#include "suite/command_line.h"

namespace vistrel::cli {

void RequireArguments(const std::vector<std::string>& arguments, std::size_t count)
{
    if (arguments.size() < count)
        throw suite::UsageError("faltan argumentos");
    if (arguments.size() > count)
        throw suite::UsageError("sobra el argumento \"" + arguments[count] + "\"");
}

}  // namespace vistrel::cli
