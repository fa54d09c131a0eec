/*
 * Asks for the transfer method and carries it out: the card copy runs inside the method dialog's
 * scope, the network transfer after it.
 */
#include "mapper/gui/dialogs/transfer_project.h"

#include "mapper/gui/dialogs/memory_card_copy.h"
#include "mapper/gui/dialogs/transfer_method_dialog.h"
#include "mapper/gui/dialogs/transfer_progress_dialog.h"

namespace vistrel {

void TransferProject(wxWindow* owner, const Project& project,
                     const std::filesystem::path& projectFile)
{
    bool overNetwork = true;
    {
        TransferMethodDialog method(owner);
        if (method.ShowModal() != wxID_OK)
            return;
        overNetwork = method.OverNetwork();
        // The method dialog owns the copy's windows, so it must still exist here.
        if (!overNetwork)
            CopyProjectToCard(&method, project);
    }
    if (!overNetwork)
        return;
    // The progress dialog opens once the method dialog has closed.
    TransferJob job;
    job.projectFile = projectFile;
    job.projectFolder = projectFile.parent_path();
    // Kept in a local so that both iterators below come from the same vector.
    const std::vector<std::string> pictures = project.PictureFiles();
    job.pictureNames.insert(pictures.begin(), pictures.end());
    TransferProgressDialog progress(owner, std::move(job));
    progress.ShowModal();
}

}  // namespace vistrel
