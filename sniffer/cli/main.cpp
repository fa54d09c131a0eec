// vantel-cli: Vantel's listeners and tools without a window.

#include "cli_command.h"
#include "suite_version.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <exception>

namespace {

void PrintOverview(std::FILE* out)
{
    std::fprintf(out, "Usage: vantel-cli COMMAND [OPTIONS]\n\nCommands:\n");
    std::vector<CliCommand> commands = Commands();
    std::sort(commands.begin(), commands.end(),
              [](const CliCommand& a, const CliCommand& b) { return std::string(a.name) < b.name; });
    for (const CliCommand& command : commands) std::fprintf(out, "  %-10s %s\n", command.name, command.summary);
    std::fprintf(out, "\nRun 'vantel-cli COMMAND --help' for the options of a command;\n"
                 "'vantel-cli --version' prints the version.\n");
}

}  // namespace

int main(int argc, char** argv)
{
    // Timestamps follow the user's date format, taken from the environment's locale.
    std::setlocale(LC_ALL, "");

    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty()) {
        PrintOverview(stderr);
        return kExitUsage;
    }
    if (arguments[0] == "--version") {
        std::printf("vantel-cli %s\n", SuiteVersion);
        return kExitSuccess;
    }
    if (arguments[0] == "-h" || arguments[0] == "--help" || arguments[0] == "help") {
        PrintOverview(stdout);
        return kExitSuccess;
    }

    const auto& commands = Commands();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const CliCommand& c) { return arguments[0] == c.name; });
    if (command == commands.end()) {
        std::fprintf(stderr, "vantel-cli: unknown command '%s'\n\n", arguments[0].c_str());
        PrintOverview(stderr);
        return kExitUsage;
    }

    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    if (std::find_if(rest.begin(), rest.end(), [](const std::string& a) { return a == "-h" || a == "--help"; }) !=
        rest.end()) {
        std::fputs(command->usage, stdout);
        return kExitSuccess;
    }
    try {
        return command->run(rest);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "vantel-cli %s: %s\nRun 'vantel-cli %s --help' for its options.\n", command->name,
                     error.what(), command->name);
        return kExitUsage;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vantel-cli %s: %s\n", command->name, error.what());
        return kExitFailure;
    }
}
