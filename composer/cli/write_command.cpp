/*
 * Writes a checked program file to the controller. RunWrite loads the file into a model, and then
 * ControllerRun supplies the controller, the cancel token and the progress sink to the lambda that
 * sends the model's lines. The check has to come before the run, because writing erases what the
 * controller held.
 */
#include "composer/cli/commands.h"
#include "composer/cli/controller_run.h"
#include "composer/cli/program_check.h"

#include <iostream>

namespace tramelo {
namespace {

int RunWrite(const suite::CommandArguments& arguments)
{
    const std::string& file = arguments.Operands(1)[0];
    ProgramModel model;
    if (!ReadCheckedProgram(file, model, std::cerr)) {
        std::cerr << ProgramName << ": " << TerminalText(file)
                  << ": el programa tiene errores; no se graba\n";
        return suite::ExitFailure;
    }
    ControllerRun run;
    // The lambda borrows the local model by reference, so the model must stay alive until Run
    // returns.
    const std::optional<ProgramWrite> written = run.Run(
        {"Error escribiendo el dispositivo", "Grabación cancelada"},
        [&](Controller& controller, suite::CancelToken& cancel, suite::ProgressSink& progress) {
            return controller.WriteProgram(model.Lines(true), cancel, progress);
        });
    if (!written)
        return run.ExitStatus();
    // A returned ProgramWrite is not yet a success: when lines were skipped, the command exits
    // with a failure and does not print that the program was written.
    if (!TellSkippedLines(*written))
        return suite::ExitFailure;
    PrintOutcome("Programa grabado en el controlador");
    return suite::ExitSuccess;
}

constexpr const char* Help =
    R"(Lee y comprueba el programa ARCHIVO como "check" (un programa con errores no se graba), busca
el controlador, borra su memoria y graba el programa, con una línea de progreso. Ctrl+C detiene
la grabación al terminar la orden en curso (o en menos de un segundo si el controlador no la
termina) y dice en qué estado quedó el controlador.

Estado de salida: 0 programa grabado; 1 programa con errores, archivo ilegible, controlador no
encontrado o error del controlador; 2 uso incorrecto; 130 grabación detenida con Ctrl+C.
)";

}  // namespace

const suite::CliCommand WriteCommand{
    .name = "write",
    .synopsis = "ARCHIVO",
    .summary = "comprueba el programa y lo graba en el controlador",
    .help = Help,
    .run = &RunWrite,
};

}  // namespace tramelo
