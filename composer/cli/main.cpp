// tramelo-cli: checks Tramelo programs and writes, reads and tests them on a QTR512 controller
// from a terminal or a script.
#include <array>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli_arguments.h"
#include "commands.h"
#include "suite_version.h"

namespace {

const std::array<const CliCommand*, 5> Commands = {&PortsCommand, &CheckCommand, &WriteCommand, &ReadCommand,
                                                   &TestCommand};

void PrintHelp()
{
    std::cout << "Uso: " << ProgramName << " ORDEN [ARGUMENTOS]\n"
              << "Comprueba programas de Tramelo (.qirp) y los graba, lee y prueba en un controlador\n"
                 "QTR512, con el mismo modelo y el mismo protocolo que Tramelo.\n\nÓrdenes:\n";
    for (const CliCommand* command : Commands) {
        const std::string usage = std::string(command->name) + " " + command->synopsis;
        std::cout << "  " << usage << std::string(usage.size() < 26 ? 26 - usage.size() : 1, ' ') << command->summary
                  << '\n';
    }
    std::cout << "\nOpciones:\n"
                 "  -h, --help                muestra esta ayuda; \""
              << ProgramName
              << " ORDEN --help\" muestra la de cada orden\n"
                 "      --version             muestra la versión\n\n"
                 "El controlador se busca en cada puerto serie; las rutas de la variable de entorno\n"
                 "TRAMELO_SERIAL_PORTS (separadas por \":\") se prueban primero, por ejemplo la del\n"
                 "simulador qtr512-sim.\n\n"
                 "Estado de salida: 0 éxito; 1 fallo (programa con errores, archivo ilegible, controlador\n"
                 "no encontrado o error del controlador); 2 uso incorrecto.\n";
}

int UsageFailure(const std::string& problem, const std::string& helpCommand)
{
    std::cerr << ProgramName << ": " << problem << "\nPruebe '" << helpCommand << " --help' para más información.\n";
    return ExitUsage;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty()) return UsageFailure("falta la orden", ProgramName);
    const std::string& name = arguments.front();
    if (name == "--version" && arguments.size() == 1) {
        std::cout << ProgramName << ' ' << SuiteVersion << '\n';
        return ExitSuccess;
    }
    if (name == "--help" || name == "-h" || name == "help") {
        if (arguments.size() == 1) {
            PrintHelp();
            return ExitSuccess;
        }
        if (name != "help" || arguments.size() > 2) return UsageFailure("sobran argumentos", ProgramName);
    }
    const std::string commandName = name == "help" ? arguments[1] : name;
    for (const CliCommand* command : Commands) {
        if (commandName != command->name) continue;
        if (name == "help") {
            PrintCommandHelp(*command);
            return ExitSuccess;
        }
        try {
            return command->run({arguments.begin() + 1, arguments.end()});
        } catch (const UsageError& error) {
            return UsageFailure(error.what(), std::string(ProgramName) + " " + command->name);
        } catch (const std::exception& error) {
            // Whatever the commands did not turn into the user's text themselves.
            std::cerr << ProgramName << ": " << error.what() << '\n';
            return ExitFailure;
        }
    }
    if (!name.empty() && name.front() == '-') return UsageFailure("opción desconocida: " + name, ProgramName);
    return UsageFailure("orden desconocida: " + commandName, ProgramName);
}
