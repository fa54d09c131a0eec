/*
 * Lists the serial ports and probes them one after another, printing each port's line as soon as
 * its probe ends. Refusals are gathered on the way and explained together on standard error after
 * the list. The command succeeds if at least one port identified itself.
 */
#include "composer/cli/commands.h"
#include "composer/cli/terminal_text.h"
#include "composer/link/controller_link.h"
#include "composer/link/serial_port_list.h"
#include "composer/model/text_encoding.h"

#include <algorithm>
#include <cerrno>
#include <iostream>

namespace tramelo {
namespace {

int RunPorts(const suite::CommandArguments& arguments)
{
    arguments.Operands(0);
    std::vector<std::string> names;
    try {
        ListSerialPorts(names);
    } catch (const PortListError& error) {
        std::cerr << ProgramName << ": " << TerminalText(error.what()) << '\n';
        return suite::ExitFailure;
    }
    if (names.empty()) {
        std::cerr << ProgramName << ": no se encontró ningún puerto serie\n";
        return suite::ExitFailure;
    }
    // The longest name sets the column: with names of 12 and 9 characters, the first is followed
    // by 2 spaces and the second by 5.
    std::size_t width = 0;
    for (const std::string& name : names)
        width = std::max(width, name.size());
    bool found = false;
    std::vector<PortRefusal> refusals;
    for (const std::string& name : names) {
        PortProbe probe = ControllerLink::IdentifyPort(name);
        // Kept for a port that neither answered nor refused to open.
        std::string state = "sin respuesta";
        if (probe.answered) {
            state = "QTR512: " + Windows1252ToUtf8(probe.identification);
        } else if (probe.refused) {
            // Only these two error numbers mean missing permission; a refusal for another reason
            // is shown as a port in use.
            const bool permission =
                probe.refused->errorNumber == EACCES || probe.refused->errorNumber == EPERM;
            state = permission ? "sin permiso" : "en uso";
            // The refusal is moved out, so its errorNumber has to be read before this step.
            refusals.push_back(std::move(*probe.refused));
        }
        // The identification is the device's own answer.
        std::cout << TerminalText(name) << std::string(width - name.size() + 2, ' ')
                  << TerminalText(state) << std::endl;
        // One answer is enough: a silent port later in the list does not undo it.
        found = found || probe.answered;
    }
    // Why, once for every port refused.
    if (!refusals.empty())
        std::cerr << ProgramName << ": "
                  << TerminalText(PortRefusalsText(refusals, CurrentUserAccess())) << '\n';
    return found ? suite::ExitSuccess : suite::ExitFailure;
}

constexpr const char* Help =
    R"(Lista los puertos serie en el orden en que se busca el controlador (primero las rutas de la
variable TRAMELO_SERIAL_PORTS, separadas por ":"), y al lado de cada uno lo que respondió a la
identificación: "QTR512: " y la identificación del controlador, "sin respuesta", "sin
permiso" o "en uso" (por otro programa); por qué, una vez para todos, en la salida de errores.

Estado de salida: 0 algún puerto responde como QTR512; 1 ninguno; 2 uso incorrecto.
)";

}  // namespace

const suite::CliCommand PortsCommand{
    .name = "ports",
    .synopsis = "",
    .summary = "lista los puertos serie y cuál responde como QTR512",
    .help = Help,
    .run = &RunPorts,
};

}  // namespace tramelo
