// vistrel-cli: checks a Vistrel project and hands it to the handheld without the editor.
#include "mapper/cli/commands.h"
#include "suite/printable_text.h"

#include <cstdio>
#include <string>
#include <vector>

namespace vistrel::cli {
namespace {

using suite::CliCommand;

// Gives suite::RunCommandLine the program's name, its commands and its Spanish texts. Help that
// was asked for goes to standard output and complaints go to standard error, so redirected output
// never mixes the two. Usage mistakes are followed by the usage text, while a failed operation
// prints its message alone, since the command was typed correctly.
class VistrelCommandLine : public suite::CommandLineProgram {
public:
    const char* Name() const override { return "vistrel-cli"; }
    const std::vector<CliCommand>& Commands() const override { return commands_; }
    const suite::UsageWording& Wording() const override { return wording_; }
    void ReportMissingCommand() const override { PrintUsage(stderr); }
    int ShowHelp(const std::vector<std::string>&) const override
    {
        PrintUsage(stdout);
        return suite::ExitSuccess;
    }
    void ReportUnknownCommand(const std::string& name) const override
    {
        // The name is whatever the user typed, so control characters are escaped before they can
        // act on the terminal.
        std::fprintf(stderr, "vistrel-cli: orden desconocida \"%s\"\n\n",
                     suite::EscapeControlCharacters(name).c_str());
        PrintUsage(stderr);
    }
    void PrintCommandHelp(const CliCommand& command) const override
    {
        PrintCommandUsage(stdout, command);
    }
    void ReportUsageError(const CliCommand& command, const std::string& message) const override
    {
        // The message may quote an argument, as "sobra el argumento" does, and is escaped for
        // that. The command's name comes from the table below and is printed as it stands.
        std::fprintf(stderr, "vistrel-cli %s: %s\n", command.name.c_str(),
                     suite::EscapeControlCharacters(message).c_str());
        PrintCommandUsage(stderr, command);
    }
    // Failures carry file names and texts from project files: shown with controls escaped.
    void ReportFailure(const CliCommand& command, const std::string& message) const override
    {
        std::fprintf(stderr, "vistrel-cli %s: %s\n", command.name.c_str(),
                     suite::EscapeControlCharacters(message).c_str());
    }
    void ReportInternalError(const CliCommand& command,
                             const suite::ExceptionDescription& exception) const override
    {
        // Only the summary is escaped here; the exception description itself is handed on whole as
        // the second argument.
        suite::LogInternalError("vistrel-cli: error interno en la orden «" + command.name +
                                    "»: " + suite::EscapeControlCharacters(exception.Summary()),
                                exception);
    }

private:
    void PrintUsage(std::FILE* out) const
    {
        std::fprintf(out, "Uso: vistrel-cli ORDEN ARGUMENTOS\n\nÓrdenes:\n");
        // Commands are listed in table order, each with its synopsis on one line and its summary
        // indented below.
        for (const CliCommand& command : commands_)
            std::fprintf(out, "  %s %s\n      %s\n", command.name.c_str(), command.synopsis.c_str(),
                         command.summary.c_str());
        std::fprintf(
            out,
            "\nvistrel-cli --help muestra esta ayuda; vistrel-cli ORDEN --help, la de una orden;\n"
            "vistrel-cli --version muestra la versión.\n"
            "Estado de salida: 0 correcto, 1 problemas encontrados o la operación falló, 2 uso "
            "incorrecto,\n130 copia o transferencia cancelada con Ctrl+C.\n");
    }
    static void PrintCommandUsage(std::FILE* out, const CliCommand& command)
    {
        std::fprintf(out, "Uso: vistrel-cli %s %s\n  %s\n", command.name.c_str(),
                     command.synopsis.c_str(), command.summary.c_str());
    }

    // The only option with a value is a number (--port).
    const suite::UsageWording wording_{"opción desconocida \"{}\"", "{} necesita un número",
                                       "faltan argumentos", "sobra el argumento \"{}\""};
    // These are copies of constants defined in other source files. The object is built inside
    // main, after those are initialised; a global instance could copy them too early and hold
    // empty commands.
    const std::vector<CliCommand> commands_ = {CheckCommand, CopyCommand, ServeCommand};
};

}  // namespace
}  // namespace vistrel::cli

int main(int argc, char** argv)
{
    // The program's own name is skipped: "vistrel-cli serve casa.xml" passes {"serve",
    // "casa.xml"}. The temporary object lives until the call returns.
    return suite::RunCommandLine(vistrel::cli::VistrelCommandLine(),
                                 std::vector<std::string>(argv + 1, argv + argc));
}
