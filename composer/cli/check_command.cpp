#include <iostream>

#include "composer/cli/commands.h"
#include "composer/cli/program_check.h"

using namespace tramelo;

namespace {

int RunCheck(const std::vector<std::string>& arguments)
{
    const auto parsed = ParseCommand(CheckCommand, arguments, {}, 1);
    if (!parsed)
        return ExitSuccess;
    const std::string& file = parsed->operands[0];
    ProgramModel model;
    if (!ReadCheckedProgram(file, model, std::cerr))
        return ExitFailure;
    std::cout << file << ": programa correcto (" << model.Lines(true).size()
              << " líneas para el controlador)\n";
    return ExitSuccess;
}

}  // namespace

const CliCommand CheckCommand = {
    "check", "ARCHIVO", "comprueba un programa sin tocar el controlador",
    "Lee el programa ARCHIVO (.qirp) y aplica las comprobaciones de todas las listas, las mismas\n"
    "que Tramelo antes de guardar o grabar. Muestra en la salida de errores cada línea ilegible y\n"
    "la primera celda que no pasa su comprobación: la lista (su título), la fila (contando desde "
    "1)\n"
    "y la columna, con el mensaje de Tramelo.\n\n"
    "Estado de salida: 0 programa correcto; 1 programa con errores o archivo ilegible; 2 uso\n"
    "incorrecto.\n",
    &RunCheck};
