#pragma once
// The whole network transfer of a saved project, as the transfer worker and `vistrel-cli serve`
// run it: wait for a device's request, connect back to it, send the project file, serve the
// page pictures it asks for until it sends the end text.

#include "mapper/transfer/transfer_job.h"
#include "suite/cancel_token.h"
#include "suite/progress.h"

namespace vistrel {

namespace transfer_text {
/// Reported once the UDP port is bound, when a device's request can no longer be missed.
inline constexpr const char* Waiting = "Esperando conexión . . .";
/// Reported once a device asked, before connecting back to it.
inline constexpr const char* Transferring = "Transfiriendo...";
}  // namespace transfer_text

/// Runs the exchange on the calling thread and returns when the device sent its end text.
/// Reports Waiting, Transferring, then after each file "Transfiriendo imagen N de M (X MB)"
/// (done: pictures sent; total: the project's pictures). Throws TransferError with the text to
/// show on any failure, suite::OperationCancelled when `cancel` was cancelled first (within
/// about a second even when blocked on the network). Every socket is closed before it returns
/// or throws, on every path.
TransferSummary ServeProject(const TransferJob& job, suite::CancelToken& cancel,
                             suite::ProgressSink& progress);

}  // namespace vistrel
