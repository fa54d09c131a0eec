#pragma once
// `vistrel-cli serve`: hands the project to a device, printing the progress, and turns Ctrl+C
// into a clean cancel.

#include <iosfwd>

#include "transfer_job.h"

/// Exit status of a terminal transfer.
enum ServeExitStatus : int {
    ServeFinished = 0,
    ServeFailed = 1,
    ServeInterrupted = 130,  ///< as shells report a command ended by Ctrl+C
};

/// Runs the transfer with progress lines on `out` and the error or cancel notice on `err`.
int ServeFromTerminal(const TransferJob& job, std::ostream& out, std::ostream& err);
