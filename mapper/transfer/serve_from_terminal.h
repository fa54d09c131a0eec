#pragma once
// `vistrel-cli serve`: hands the project to a device, printing the progress, and turns Ctrl+C
// into a clean cancel.

#include <iosfwd>

#include "mapper/transfer/transfer_job.h"

namespace vistrel {

/// Runs the transfer with progress lines on `out` and the error or cancel notice on `err`;
/// returns suite::ExitSuccess, ExitFailure or, after Ctrl+C, ExitInterrupted.
int ServeFromTerminal(const TransferJob& job, std::ostream& out, std::ostream& err);

}  // namespace vistrel
