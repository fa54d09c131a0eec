/*
 * Checks a program file and never opens the controller: ReadCheckedProgram fills a model, reports
 * its findings to standard error, and its answer decides the exit status. Standard output gets its
 * single line only when the program passed.
 */
#include "composer/cli/commands.h"
#include "composer/cli/program_check.h"
#include "composer/cli/terminal_text.h"

#include <iostream>

namespace tramelo {
namespace {

int RunCheck(const suite::CommandArguments& arguments)
{
    const std::string& file = arguments.Operands(1)[0];
    ProgramModel model;
    // The findings have already been written here, so nothing more is said.
    if (!ReadCheckedProgram(file, model, std::cerr))
        return suite::ExitFailure;
    // Lines(true) gives the lines counted for the controller, whereas the read command saves its
    // file with Lines(false).
    std::cout << TerminalText(file) << ": programa correcto (" << model.Lines(true).size()
              << " líneas para el controlador)\n";
    return suite::ExitSuccess;
}

constexpr const char* Help =
    R"(Lee el programa ARCHIVO (.qirp) y aplica las comprobaciones de todas las listas, las mismas
que Tramelo antes de guardar o grabar. Muestra en la salida de errores cada línea ilegible y
la primera celda que no pasa su comprobación: la lista (su título), la fila (contando desde 1)
y la columna, con el mensaje de Tramelo.

Estado de salida: 0 programa correcto; 1 programa con errores o archivo ilegible; 2 uso
incorrecto.
)";

}  // namespace

const suite::CliCommand CheckCommand{
    .name = "check",
    .synopsis = "ARCHIVO",
    .summary = "comprueba un programa sin tocar el controlador",
    .help = Help,
    .run = &RunCheck,
};

}  // namespace tramelo
