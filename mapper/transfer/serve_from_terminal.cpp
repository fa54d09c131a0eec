#include "mapper/transfer/serve_from_terminal.h"

#include "mapper/transfer/serve_project.h"
#include "mapper/transfer/transfer_error.h"
#include "suite/command_line.h"
#include "suite/interrupt_canceller.h"
#include "suite/printable_text.h"

#include <ostream>

namespace vistrel {

namespace {

// The wait for a device may last minutes: it is a line of its own that says which port is
// listened on, and the bar with its rate and time left starts only when a device asked.
class ServeDisplay : public suite::ProgressSink {
public:
    ServeDisplay(suite::TerminalProgress& terminal, std::uint16_t port)
        : terminal_(terminal), port_(port)
    {}

    void Report(const suite::Progress& progress) override
    {
        if (progress.text == transfer_text::Waiting)
            terminal_.Note(progress.text + " (UDP " + std::to_string(port_) + ")");
        else
            terminal_.Report(progress);
    }

private:
    suite::TerminalProgress& terminal_;
    std::uint16_t port_;
};

}  // namespace

suite::TerminalProgressOptions ServeProgressOptions()
{
    suite::TerminalProgressOptions options;
    options.rate = suite::ProgressRate::Items;
    options.rateItemName = "imágenes";
    return options;
}

int ServeFromTerminal(const TransferJob& job, suite::TerminalProgress& progress, std::ostream& out,
                      std::ostream& err)
{
    suite::CancelToken cancel;
    const suite::InterruptCanceller interrupts(cancel);
    ServeDisplay display(progress, job.listenPort);
    try {
        ServeProject(job, cancel, display);
        progress.Finish();
        out << "Operación concluída" << std::endl;
        return suite::ExitSuccess;
    } catch (const suite::OperationCancelled&) {
        progress.Finish();
        err << "Transferencia cancelada" << std::endl;
        return suite::ExitInterrupted;
    } catch (const TransferError& error) {
        progress.Finish();
        err << "Error en la operación: " << suite::EscapeControlCharacters(error.what())
            << std::endl;
        return suite::ExitFailure;
    }
}

}  // namespace vistrel
