#pragma once
// `vistrel-cli serve`: hands the project to a device with its progress on the terminal, and
// turns Ctrl+C into a clean cancel.

#include "mapper/transfer/transfer_job.h"
#include "suite/terminal_progress.h"

#include <iosfwd>

namespace vistrel {

/// How `vistrel-cli serve` shows its progress: how many pictures a second go out.
suite::TerminalProgressOptions ServeProgressOptions();

/// Runs the transfer with its progress on `progress` (the wait for a device as a line of its
/// own, with the UDP port), "Operación concluída" on `out` and the error or cancel notice on
/// `err`; returns suite::ExitSuccess, ExitFailure or, after Ctrl+C, ExitInterrupted.
int ServeFromTerminal(const TransferJob& job, suite::TerminalProgress& progress, std::ostream& out,
                      std::ostream& err);

}  // namespace vistrel
