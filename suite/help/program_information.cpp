/*
 * Answers a command line that only asks for the version or the usage, and returns nothing for
 * others.
 */
#include "suite/help/program_information.h"

#include "suite_version.h"

namespace suite {

std::optional<std::string> ProgramInformationAnswer(const std::string& programName,
                                                    const std::string& usage,
                                                    const std::vector<std::string>& arguments)
{
    // An option next to other arguments is not answered, so "--version" with a file name gives
    // nullopt.
    if (arguments.size() != 1)
        return std::nullopt;
    if (arguments[0] == "--version")
        return programName + " " + SuiteVersion + "\n";
    if (arguments[0] == "--help" || arguments[0] == "-h")
        return usage;
    return std::nullopt;
}

}  // namespace suite
