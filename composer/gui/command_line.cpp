/*
 * Interprets the start-up arguments: one function picks the program file to open, the other
 * answers requests for information.
 */
#include "composer/gui/command_line.h"

#include "suite/help/program_information.h"

namespace tramelo {

wxString CommandLineProgramFile(const wxArrayString& arguments)
{
    // Two file names give an empty text, just as none does. An option such as "--help" would count
    // as a file name here, so CommandLineAnswer has to be consulted first.
    return arguments.size() == 1 ? arguments[0] : wxString();
}

namespace {

const char* const Usage =
    "Uso: tramelo [PROGRAMA.qirp]\n"
    "Compone el programa de un controlador QTR512. Con un argumento abre ese archivo de\n"
    "programa al iniciar; sin argumentos (o con más de uno) empieza con un programa vacío.\n"
    "\n"
    "  -h, --help     muestra esta ayuda\n"
    "      --version  muestra la versión\n"
    "\n"
    "Las rutas de la variable TRAMELO_SERIAL_PORTS (separadas por \":\") se prueban antes\n"
    "que los puertos serie del sistema al buscar el controlador.\n";

}  // namespace

std::optional<std::string> CommandLineAnswer(const std::vector<std::string>& arguments)
{
    return suite::ProgramInformationAnswer("tramelo", Usage, arguments);
}

}  // namespace tramelo
