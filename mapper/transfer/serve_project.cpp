#include "mapper/transfer/serve_project.h"

#include "mapper/transfer/served_files.h"
#include "mapper/transfer/transfer_error.h"
#include "mapper/transfer/transfer_session.h"

#include "suite/file_in_folder.h"
#include "suite/printable_text.h"
#include "suite/progress.h"
#include "suite/regular_file.h"

#include <system_error>

namespace vistrel {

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
    Report(progress,
           {TransferStage::FileSent, "Enviado " + name + " (" + std::to_string(bytes) + " bytes)",
            device, name, bytes});
}

std::filesystem::path ProjectFolder(const TransferJob& job)
{
    if (!job.projectFolder.empty()) {
        return job.projectFolder;
    }
    const std::filesystem::path folder = job.projectFile.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// What cannot be opened is reported by the name the user or the device knows it by.
template <typename Open>
suite::OpenFile OpenForSending(Open open, const std::string& shownName)
{
    try {
        return open();
    } catch (const std::system_error&) {
        throw TransferError(transfer_text::CannotOpen + shownName);
    }
}

}  // namespace

TransferOutcome ServeProject(const TransferJob& job, suite::CancelToken& cancel,
                             const ProgressCallback& progress)
{
    const std::filesystem::path folder = ProjectFolder(job);
    const ServedFiles served(folder, job.pictureNames);
    TransferSession session(cancel);

    try {
        const asio::ip::address_v4 device = session.WaitForRequest(job.listenPort, [&progress] {
            Report(progress, {TransferStage::Waiting, "Esperando conexión . . .", {}, {}, 0});
        });
        const std::string deviceText = device.to_string();
        Report(progress, {TransferStage::Transferring, "Transfiriendo...", deviceText, {}, 0});

        TransferSocket connection = session.ConnectToDevice(device, job.devicePort);
        const std::string projectShown = suite::EscapeControlCharacters(job.projectFile.string());
        suite::OpenFile projectFile =
            OpenForSending([&] { return suite::OpenRegularFile(job.projectFile); }, projectShown);
        ReportSent(progress, deviceText,
                   suite::EscapeControlCharacters(job.projectFile.filename().string()),
                   session.SendFileFrame(connection, projectFile, projectShown));

        while (!cancel.IsCancelled()) {
            const std::string request = session.ReceiveFrame(connection);
            if (request == EndText) {
                Report(progress,
                       {TransferStage::Finished, "Operación concluída", deviceText, {}, 0});
                return TransferOutcome::Finished;
            }
            // The device's name reaches the user's screen: its control characters are shown
            // escaped. Only a regular file really in the project folder is sent, never
            // through a symbolic link, wherever it points.
            const std::string shown = suite::EscapeControlCharacters(request);
            if (!served.Find(request)) {
                throw TransferError(transfer_text::CannotOpen + shown);
            }
            suite::OpenFile file =
                OpenForSending([&] { return suite::OpenFileInFolder(folder, request); }, shown);
            ReportSent(progress, deviceText, shown, session.SendFileFrame(connection, file, shown));
        }
    } catch (const suite::OperationCancelled&) {
    }
    return TransferOutcome::Stopped;
}

}  // namespace vistrel
