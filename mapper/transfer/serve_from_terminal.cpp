#include "mapper/transfer/serve_from_terminal.h"

#include <ostream>

#include "mapper/transfer/serve_project.h"
#include "mapper/transfer/transfer_error.h"

#include "suite/command_line.h"
#include "suite/interrupt_canceller.h"
#include "suite/printable_text.h"

namespace vistrel {

int ServeFromTerminal(const TransferJob& job, std::ostream& out, std::ostream& err)
{
    suite::CancelToken cancel;
    const suite::InterruptCanceller interrupts(cancel);
    auto print = [&out, &job](const TransferProgress& report) {
        // The device's address and the names it asked for come from the network.
        out << suite::EscapeControlCharacters(report.text);
        if (report.stage == TransferStage::Waiting) {
            out << " (UDP " << job.listenPort << ")";
        } else if (report.stage == TransferStage::Transferring) {
            out << " (" << suite::EscapeControlCharacters(report.device) << ")";
        }
        out << std::endl;
    };
    try {
        if (ServeProject(job, cancel, print) == TransferOutcome::Finished) {
            return suite::ExitSuccess;
        }
        err << "Transferencia cancelada" << std::endl;
        return suite::ExitInterrupted;
    } catch (const TransferError& error) {
        err << "Error en la operación: " << suite::EscapeControlCharacters(error.what())
            << std::endl;
        return suite::ExitFailure;
    }
}

}  // namespace vistrel
