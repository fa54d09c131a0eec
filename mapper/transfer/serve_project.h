#pragma once
// The whole network transfer of a saved project, as the transfer worker and `vistrel-cli serve`
// run it: wait for a device's request, connect back to it, send the project file, serve the
// page pictures it asks for until it sends the end text.

#include "mapper/transfer/transfer_job.h"
#include "suite/cancel_token.h"

namespace vistrel {

/// Runs the exchange on the calling thread. Returns Finished on the device's end text, Stopped
/// when `cancel` was cancelled first (within about a second even when blocked on the network).
/// Raises TransferError with the text to show on any failure. Every socket is closed before
/// it returns, on every path.
TransferOutcome ServeProject(const TransferJob& job, suite::CancelToken& cancel,
                             const ProgressCallback& progress);

}  // namespace vistrel
