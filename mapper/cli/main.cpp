// vistrel-cli: checks a Vistrel project and hands it to the handheld without the editor.
#include "cli_command.h"
#include "suite_version.h"

#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

using vistrel::cli::CliCommand;
using vistrel::cli::CliCommands;

void PrintUsage(std::FILE* out)
{
    std::fprintf(out, "Uso: vistrel-cli ORDEN ARGUMENTOS\n\nÓrdenes:\n");
    std::vector<CliCommand> commands = CliCommands();  // registration order is not fixed
    std::sort(commands.begin(), commands.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const CliCommand& command : commands)
        std::fprintf(out, "  %s %s\n      %s\n", command.name.c_str(), command.arguments.c_str(),
                     command.summary.c_str());
    std::fprintf(out,
                 "\nvistrel-cli --help muestra esta ayuda; vistrel-cli ORDEN --help, la de una orden;\n"
                 "vistrel-cli --version muestra la versión.\n"
                 "Estado de salida: 0 correcto, 1 problemas encontrados o la operación falló, 2 uso incorrecto.\n");
}

void PrintCommandUsage(std::FILE* out, const CliCommand& command)
{
    std::fprintf(out, "Uso: vistrel-cli %s %s\n  %s\n", command.name.c_str(), command.arguments.c_str(),
                 command.summary.c_str());
}

bool IsHelp(const std::string& argument)
{
    return argument == "--help" || argument == "-h" || argument == "help";
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty()) {
        PrintUsage(stderr);
        return vistrel::cli::kExitUsage;
    }
    if (arguments[0] == "--version") {
        std::printf("vistrel-cli %s\n", SuiteVersion);
        return vistrel::cli::kExitOk;
    }
    if (IsHelp(arguments[0])) {
        PrintUsage(stdout);
        return vistrel::cli::kExitOk;
    }
    const auto& commands = CliCommands();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const CliCommand& candidate) { return candidate.name == arguments[0]; });
    if (command == commands.end()) {
        std::fprintf(stderr, "vistrel-cli: orden desconocida \"%s\"\n\n", arguments[0].c_str());
        PrintUsage(stderr);
        return vistrel::cli::kExitUsage;
    }
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    if (std::any_of(rest.begin(), rest.end(), IsHelp)) {
        PrintCommandUsage(stdout, *command);
        return vistrel::cli::kExitOk;
    }

    // wxWidgets is set up for wxImage only; no display is opened.
    wxInitializer wx;
    if (!wx.IsOk()) {
        std::fprintf(stderr, "vistrel-cli: no se pudo iniciar wxWidgets\n");
        return vistrel::cli::kExitFailure;
    }
    try {
        return command->run(rest);
    } catch (const vistrel::cli::UsageError& error) {
        std::fprintf(stderr, "vistrel-cli %s: %s\n", command->name.c_str(), error.what());
        PrintCommandUsage(stderr, *command);
        return vistrel::cli::kExitUsage;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vistrel-cli %s: %s\n", command->name.c_str(), error.what());
        return vistrel::cli::kExitFailure;
    }
}
