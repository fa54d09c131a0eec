#include <iostream>

#include "composer/cli/commands.h"
#include "composer/cli/program_check.h"
#include "composer/cli/terminal_ui.h"
#include "suite/interrupt_canceller.h"
#include "suite/progress.h"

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
    suite::CancelToken cancel;
    const suite::InterruptCanceller interrupts(cancel);
    TerminalUi ui(cancel);
    Controller controller(ui);
    try {
        if (!controller.WriteProgram(model.Lines(true))) {
            ui.ShowError("Error escribiendo el dispositivo");
            return suite::ExitFailure;
        }
    } catch (const suite::OperationCancelled&) {
        return ReportInterrupted(ui, controller, "Grabación cancelada");
    }
    if (ui.ErrorCount() != 0) {
        // A refused line was left out and the write went on: the controller lacks it.
        ui.ShowError("el programa se grabó incompleto");
        return suite::ExitFailure;
    }
    ui.ShowStatus("Programa grabado en el controlador");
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
