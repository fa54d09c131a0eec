#include <iostream>

#include "composer/cli/commands.h"
#include "composer/cli/program_check.h"
#include "composer/cli/terminal_ui.h"
#include "composer/link/controller.h"

using namespace tramelo;

namespace {

int RunWrite(const std::vector<std::string>& arguments)
{
    const auto parsed = ParseCommand(WriteCommand, arguments, {}, 1);
    if (!parsed)
        return ExitSuccess;
    const std::string& file = parsed->operands[0];
    ProgramModel model;
    if (!ReadCheckedProgram(file, model, std::cerr)) {
        std::cerr << ProgramName << ": " << file << ": el programa tiene errores; no se graba\n";
        return ExitFailure;
    }
    TerminalUi ui;
    Controller controller(ui);
    if (!controller.WriteProgram(model.Lines(true))) {
        ui.ShowError("Error escribiendo el dispositivo");
        return ExitFailure;
    }
    if (ui.ErrorCount() != 0) {
        // A refused line was left out and the write went on: the controller lacks it.
        ui.ShowError("el programa se grabó incompleto");
        return ExitFailure;
    }
    ui.ShowStatus("Programa grabado en el controlador");
    return ExitSuccess;
}

}  // namespace

const CliCommand WriteCommand = {
    "write", "ARCHIVO", "comprueba el programa y lo graba en el controlador",
    "Lee y comprueba el programa ARCHIVO como \"check\" (un programa con errores no se graba), "
    "busca\n"
    "el controlador, borra su memoria y graba el programa, con una línea de progreso.\n\n"
    "Estado de salida: 0 programa grabado; 1 programa con errores, archivo ilegible, controlador "
    "no\n"
    "encontrado o error del controlador; 2 uso incorrecto.\n",
    &RunWrite};
