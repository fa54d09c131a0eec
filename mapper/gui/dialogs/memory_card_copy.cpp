#include "mapper/gui/dialogs/memory_card_copy.h"

#include "mapper/gui/dialogs/dialog_messages.h"
#include "mapper/gui/dialogs/utf8_text.h"
#include "suite/gui/path_choosers.h"

#include "mapper/project/copy_to_folder.h"
#include "suite/gui/progress_window.h"

namespace vistrel {
namespace {

wxString CopyReport(const std::vector<CopyFailure>& failures)
{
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
    FolderChooser chooser(owner, "Transferir - Seleccione la sdcard del dispositivo");
    if (chooser.ShowModal() != wxID_OK || chooser.GetPath().empty())
        return;
    const std::filesystem::path folder(FromWx(chooser.GetPath()));

    // A card is slow and pictures are large: the copy runs on a worker behind a progress window.
    ProgressWindowOptions options;
    options.title = "Transferir a dispositivo";
    options.initialText = "Copiando archivos...";
    std::vector<CopyFailure> failures;
    const TaskResult result =
        RunWithProgress(owner, options, [&](CancelToken& cancel, ProgressSink& progress) {
            failures = CopyToFolder(
                project, folder, [&](const std::string& file, std::size_t done, std::size_t total) {
                    if (cancel.IsCancelled())
                        throw OperationCancelled();
                    progress.Report({"Copiando " + file + " (" + std::to_string(done + 1) + " de " +
                                         std::to_string(total) + ")",
                                     done, total});
                });
        });
    if (result.outcome == TaskResult::Outcome::Cancelled)
        return;
    if (result.outcome == TaskResult::Outcome::Failed)
        ShowPlainMessage(owner, ToWx(result.error));
    else
        ShowPlainMessage(owner, CopyReport(failures));
}

}  // namespace vistrel
