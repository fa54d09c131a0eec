/*
 * Asks for a folder, copies the project there through RunWithProgress and reports the result. The
 * worker returns a list of failures for single files, which is separate from the outcome of the
 * task as a whole: cancelled, failed, or finished with a list that may be empty.
 */
#include "mapper/gui/dialogs/memory_card_copy.h"

#include "suite/gui/messages.h"
#include "suite/gui/path_choosers.h"
#include "suite/gui/utf8_text.h"

#include "mapper/project/copy_to_folder.h"
#include "suite/gui/progress_window.h"

namespace vistrel {

using suite::ToWx;
namespace {

wxString CopyReport(const std::vector<CopyFailure>& failures)
{
    // An empty list means that every file was copied; otherwise each failure gets its own line
    // with file and reason.
    if (failures.empty())
        return wxString::FromUTF8("Operación concluída");
    wxString report = wxString::FromUTF8("No se pudieron copiar estos archivos:");
    for (const CopyFailure& failure : failures)
        report += "\n" + ToWx(failure.file) + ": " + ToWx(failure.reason);
    return report;
}

}  // namespace

void CopyProjectToCard(wxWindow* owner, const Project& project)
{
    suite::FolderChooser chooser(owner, "Transferir - Seleccione la sdcard del dispositivo",
                                 ToWx(project.Folder().string()));
    if (chooser.ShowModal() != wxID_OK || chooser.GetPath().empty())
        return;
    const std::filesystem::path folder(suite::ToUtf8(chooser.GetPath()));

    // A card is slow and pictures are large: the copy runs on a worker behind a progress window.
    suite::ProgressWindowOptions options;
    options.title = "Transferir a dispositivo";
    options.initialText = "Copiando archivos...";
    const suite::TaskResult<std::vector<CopyFailure>> result = suite::RunWithProgress(
        owner, options, [&](suite::CancelToken& cancel, suite::ProgressSink& progress) {
            // The project and folder are captured by reference, so both must stay alive and
            // unchanged until RunWithProgress returns.
            return CopyToFolder(project, folder, cancel, progress);
        });
    // A cancelled copy ends without a message. The value is read only once cancellation and
    // failure are ruled out.
    if (result.outcome == suite::TaskOutcome::Cancelled)
        return;
    if (result.outcome == suite::TaskOutcome::Failed)
        suite::ShowMessage({.text = ToWx(result.error), .owner = owner});
    else
        suite::ShowMessage({.text = CopyReport(*result.value), .owner = owner});
}

}  // namespace vistrel
