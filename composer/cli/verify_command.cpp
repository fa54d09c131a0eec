/*
 * Compares the program in a file with the one the controller holds. RunVerify loads and checks the
 * file into a model, reads the controller's lines through ReadFromController, and hands both to
 * CompareWithController, whose list of differences decides the text and the exit status. The file
 * comes first, so one with errors ends the command before a ControllerRun exists.
 */
#include "composer/cli/commands.h"
#include "composer/cli/controller_run.h"
#include "composer/cli/program_check.h"
#include "composer/model/program_comparison.h"

#include <iostream>

namespace tramelo {
namespace {

// Exit status when the controller holds another program: a failure for a script, like any.
constexpr int ExitDifferent = suite::ExitFailure;

int RunVerify(const suite::CommandArguments& arguments)
{
    const std::string& file = arguments.Operands(1)[0];
    ProgramModel model;
    if (!ReadCheckedProgram(file, model, std::cerr)) {
        std::cerr << ProgramName << ": " << TerminalText(file)
                  << ": el programa tiene errores; no se verifica\n";
        return suite::ExitFailure;
    }
    ControllerRun run;
    const std::optional<std::vector<std::string>> lines =
        ReadFromController(run, "Verificación cancelada");
    // No lines means that the read did not finish; the run object then knows the exit status, so
    // it has to outlive the call.
    if (!lines)
        return run.ExitStatus();
    const std::vector<ProgramDifference> differences = CompareWithController(model, *lines);
    // The comparison goes to standard output in both cases, while the summary below goes to
    // standard error, so a script can keep the differences apart from the failure message.
    std::cout << TerminalText(ComparisonText(differences)) << '\n';
    if (differences.empty())
        return suite::ExitSuccess;
    // The count picks the word: 1 gives "(1 diferencia)", 3 gives "(3 diferencias)".
    PrintError(file + ": el controlador no tiene este programa (" +
               std::to_string(differences.size()) +
               (differences.size() == 1 ? " diferencia)" : " diferencias)"));
    return ExitDifferent;
}

constexpr const char* Help =
    R"(Lee y comprueba el programa ARCHIVO como "check" (un programa con errores no se verifica),
busca el controlador, lee su programa con una línea de progreso y lo compara con las listas de
ARCHIVO. Escribe "igual" cuando el controlador tiene el mismo programa; si no, una línea por
diferencia, con su lista y su fila (contando desde 1). El orden en que el controlador guarda
cada lista no cuenta, ni las etiquetas, que el controlador no guarda. Ctrl+C detiene la lectura.

Estado de salida: 0 igual; 1 el controlador tiene otro programa, programa con errores, archivo
ilegible, controlador no encontrado o error del controlador; 2 uso incorrecto; 130 lectura
detenida con Ctrl+C.
)";

}  // namespace

const suite::CliCommand VerifyCommand{
    .name = "verify",
    .synopsis = "ARCHIVO",
    .summary = "compara el programa del controlador con ARCHIVO",
    .help = Help,
    .run = &RunVerify,
};

}  // namespace tramelo
