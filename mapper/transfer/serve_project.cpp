#include "mapper/transfer/serve_project.h"

#include "mapper/transfer/served_files.h"
#include "mapper/transfer/transfer_error.h"
#include "mapper/transfer/transfer_session.h"
#include "mapper/transfer/transfer_tally.h"

#include "suite/file_in_folder.h"
#include "suite/printable_text.h"
#include "suite/regular_file.h"

#include <system_error>

namespace vistrel {

namespace {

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

asio::ip::address_v4 AwaitDevice(TransferSession& session, const TransferJob& job,
                                 const TransferTally& tally, suite::ProgressSink& progress)
{
    // Closed once a device asked: later requests are no concern of this exchange.
    asio::ip::udp::socket requests = session.OpenRequestPort(job.listenPort);
    progress.Report(tally.Stage(transfer_text::Waiting));
    return session.WaitForRequest(requests);
}

}  // namespace

TransferSummary ServeProject(const TransferJob& job, suite::CancelToken& cancel,
                             suite::ProgressSink& progress)
{
    const std::filesystem::path folder = ProjectFolder(job);
    const ServedFiles served(folder, job.pictureNames);
    TransferTally tally(job.pictureNames.size());
    TransferSession session(cancel);

    const asio::ip::address_v4 device = AwaitDevice(session, job, tally, progress);
    progress.Report(tally.Stage(transfer_text::Transferring));

    TransferSocket connection = session.ConnectToDevice(device, job.devicePort);
    const std::string projectShown = suite::EscapeControlCharacters(job.projectFile.string());
    suite::OpenFile projectFile =
        OpenForSending([&] { return suite::OpenRegularFile(job.projectFile); }, projectShown);
    progress.Report(tally.Sent(job.projectFile.filename().string(),
                               session.SendFileFrame(connection, projectFile, projectShown)));

    for (;;) {
        if (cancel.IsCancelled())
            throw suite::OperationCancelled();
        const std::string request = session.ReceiveFrame(connection);
        if (request == EndText)
            return {device.to_string(), tally.PicturesSent(), tally.BytesSent()};
        // The device's name reaches the user's screen: its control characters are shown
        // escaped. Only a regular file really in the project folder is sent, never through a
        // symbolic link, wherever it points.
        const std::string shown = suite::EscapeControlCharacters(request);
        if (!served.Find(request)) {
            throw TransferError(transfer_text::CannotOpen + shown);
        }
        suite::OpenFile file =
            OpenForSending([&] { return suite::OpenFileInFolder(folder, request); }, shown);
        progress.Report(tally.Sent(request, session.SendFileFrame(connection, file, shown)));
    }
}

}  // namespace vistrel
