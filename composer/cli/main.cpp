// tramelo-cli: checks Tramelo programs and writes, reads, verifies and tests them on a QTR512
// controller from a terminal or a script.
#include "composer/cli/commands.h"
#include "composer/cli/terminal_text.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace tramelo {
namespace {

using suite::CliCommand;

// Writes the problem and a pointer to the help on standard error, and returns the usage status so
// that a caller can return it directly. `helpCommand` is whatever the user should type before
// "--help". The problem may quote the user's own arguments, hence TerminalText.
int UsageFailure(const std::string& problem, const std::string& helpCommand)
{
    std::cerr << ProgramName << ": " << TerminalText(problem) << "\nPruebe '" << helpCommand
              << " --help' para más información.\n";
    return suite::ExitUsage;
}

// A command's help also comes with "help ORDEN"; after "--", --help is a file name.
class TrameloCommandLine : public suite::CommandLineProgram {
public:
    const char* Name() const override { return ProgramName; }
    const std::vector<CliCommand>& Commands() const override { return commands_; }
    const suite::UsageWording& Wording() const override { return wording_; }
    void ReportMissingCommand() const override { UsageFailure("falta la orden", ProgramName); }
    int ShowHelp(const std::vector<std::string>& arguments) const override
    {
        // The first argument is the word that asked for help, so at least one is needed; alone, it
        // brings the general help.
        if (arguments.size() == 1) {
            PrintHelp();
            return suite::ExitSuccess;
        }
        // Only the word "help" accepts a command name after it: "help read" passes, while "--help
        // read" and "help read x" are refused.
        if (arguments[0] != "help" || arguments.size() > 2)
            return UsageFailure("sobran argumentos", ProgramName);
        // The search yields a null pointer for a name that is not in commands_, which is reported
        // as an unknown command.
        const CliCommand* command = suite::FindCliCommand(commands_, arguments[1]);
        if (!command)
            return UsageFailure("orden desconocida: " + arguments[1], ProgramName);
        PrintCommandHelp(*command);
        return suite::ExitSuccess;
    }
    void ReportUnknownCommand(const std::string& name) const override
    {
        // The empty test must come first, because front() on an empty string is undefined. "-x" is
        // reported as an option, and "" or "foo" as a command.
        UsageFailure((!name.empty() && name.front() == '-' ? "opción desconocida: "
                                                           : "orden desconocida: ") +
                         name,
                     ProgramName);
    }
    void PrintCommandHelp(const CliCommand& command) const override
    {
        // A command without a synopsis gets no trailing space: "Uso: tramelo-cli ports".
        std::cout << "Uso: " << ProgramName << " " << command.name
                  << (command.synopsis.empty() ? "" : " ") << command.synopsis << "\n\n"
                  << command.help;
    }
    void ReportUsageError(const CliCommand& command, const std::string& message) const override
    {
        // Points to the command's own help, for instance "tramelo-cli read --help", rather than to
        // the general one.
        UsageFailure(message, std::string(ProgramName) + " " + command.name);
    }
    void ReportFailure(const CliCommand&, const std::string& message) const override
    {
        // Whatever the commands did not turn into the user's text themselves.
        std::cerr << ProgramName << ": " << TerminalText(message) << '\n';
    }
    void ReportInternalError(const CliCommand& command,
                             const suite::ExceptionDescription& exception) const override
    {
        std::cerr.flush();
        // The exception's summary may hold any bytes, so it is escaped for the terminal, while the
        // description itself is passed on as it came.
        suite::LogInternalError(std::string(ProgramName) + ": error interno en la orden «" +
                                    command.name + "»: " + TerminalText(exception.Summary()),
                                exception);
    }

private:
    void PrintHelp() const
    {
        std::cout << "Uso: " << ProgramName << " ORDEN [ARGUMENTOS]\n"
                  << "Comprueba programas de Tramelo (.qirp) y los graba, lee, verifica y prueba "
                     "en un controlador\n"
                     "QTR512, con el mismo modelo y el mismo protocolo que Tramelo.\n\nÓrdenes:\n";
        for (const CliCommand& command : commands_) {
            // Summaries line up 28 columns in: two spaces, then the usage padded to 26. "check
            // ARCHIVO" has 13 characters and gets 13 spaces. A usage of 26 or more gets one space,
            // which also keeps the unsigned subtraction from wrapping around.
            const std::string usage = command.name + " " + command.synopsis;
            std::cout << "  " << usage
                      << std::string(usage.size() < 26 ? 26 - usage.size() : 1, ' ')
                      << command.summary << '\n';
        }
        std::cout
            << "\nOpciones:\n"
               "  -h, --help                muestra esta ayuda; \""
            << ProgramName
            << " ORDEN --help\" muestra la de cada orden\n"
               "      --version             muestra la versión\n\n"
               "El controlador se busca en cada puerto serie; las rutas de la variable de entorno\n"
               "TRAMELO_SERIAL_PORTS (separadas por \":\") se prueban primero, por ejemplo la del\n"
               "simulador qtr512-sim.\n\n"
               "Estado de salida: 0 éxito; 1 fallo (programa con errores, archivo ilegible, "
               "controlador\n"
               "no encontrado, error del controlador o, en verify, un controlador con otro "
               "programa);\n2 uso incorrecto; 130 orden detenida con "
               "Ctrl+C.\n";
    }

    // The texts are matched by position: unknown option, option without its value, missing
    // operands, surplus operands.
    const suite::UsageWording wording_{"opción desconocida: {}", "la opción {} necesita un valor",
                                       "faltan argumentos", "sobran argumentos: {}"};
    // The commands are copied when the object is built inside main, after the constants of the
    // other sources have been initialised; a list at namespace scope could be built before them.
    // Their order here is the order of the general help.
    const std::vector<CliCommand> commands_ = {PortsCommand, CheckCommand,  WriteCommand,
                                               ReadCommand,  VerifyCommand, TestCommand};
};

}  // namespace
}  // namespace tramelo

int main(int argc, char** argv)
{
    // argv[0] is left out, so the arguments begin with the command's name.
    return suite::RunCommandLine(tramelo::TrameloCommandLine(),
                                 std::vector<std::string>(argv + 1, argv + argc));
}
