#include "serve_project.h"

#include "served_files.h"
#include "transfer_error.h"
#include "transfer_session.h"

namespace {

void Report(const ProgressCallback& progress, TransferProgress report)
{
    if (progress) {
        progress(report);
    }
}

void ReportSent(const ProgressCallback& progress, const std::string& device,
                const std::string& name, std::uint64_t bytes)
{
    Report(progress, {TransferStage::FileSent,
                      "Enviado " + name + " (" + std::to_string(bytes) + " bytes)", device, name,
                      bytes});
}

std::filesystem::path ProjectFolder(const TransferJob& job)
{
    if (!job.projectFolder.empty()) {
        return job.projectFolder;
    }
    const std::filesystem::path folder = job.projectFile.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace

TransferOutcome ServeProject(const TransferJob& job, CancelToken& cancel,
                             const ProgressCallback& progress)
{
    const ServedFiles served(ProjectFolder(job), job.pictureNames);
    TransferSession session(cancel);

    const auto device = session.WaitForRequest(job.listenPort, [&progress] {
        Report(progress, {TransferStage::Waiting, "Esperando conexión . . .", {}, {}, 0});
    });
    if (!device) {
        return TransferOutcome::Stopped;
    }
    const std::string deviceText = device->to_string();
    Report(progress, {TransferStage::Transferring, "Transfiriendo...", deviceText, {}, 0});

    try {
        TransferSocket connection = session.ConnectToDevice(*device, job.devicePort);
        ReportSent(progress, deviceText, job.projectFile.filename().string(),
                   session.SendFileFrame(connection, job.projectFile, job.projectFile.string()));

        while (!cancel.IsCancelled()) {
            const std::string request = session.ReceiveFrame(connection);
            if (request == EndText) {
                Report(progress, {TransferStage::Finished, "Operación concluída", deviceText, {}, 0});
                return TransferOutcome::Finished;
            }
            const auto file = served.Find(request);
            if (!file) {
                throw TransferError(transfer_text::CannotOpen + request);
            }
            ReportSent(progress, deviceText, request, session.SendFileFrame(connection, *file, request));
        }
    } catch (const TransferSession::Stopped&) {
    }
    return TransferOutcome::Stopped;
}
