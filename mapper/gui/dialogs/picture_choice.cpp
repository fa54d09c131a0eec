#include "mapper/gui/dialogs/picture_choice.h"

#include "mapper/gui/dialogs/project_file_dialogs.h"
#include "suite/gui/path_choosers.h"
#include "suite/gui/utf8_text.h"

#include "mapper/project/picture_import.h"
#include "suite/gui/progress_window.h"

namespace vistrel {

using suite::ToWx;

std::optional<std::string> ChoosePicture(wxWindow* owner,
                                         const std::filesystem::path& projectFolder)
{
    // The dialog leaves the working folder alone (no wxFD_CHANGE_DIR).
    suite::FileChooser dialog(owner, "Abrir archivo", ToWx(projectFolder.string()), wxEmptyString,
                              "Archivos (*.png)|*.png", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    const std::filesystem::path chosen(suite::ToUtf8(dialog.GetPath()));

    const PictureImport plan = PlanPictureImport(chosen, projectFolder);
    if (plan.replacesAnother && AskReplaceFile(owner) != suite::MessageAnswer::Yes)
        return std::nullopt;
    if (plan.alreadyInFolder)
        return plan.fileName;
    // A large picture on a slow disk takes a while; the window keeps painting meanwhile.
    suite::ProgressWindowOptions options;
    options.title = "Imagen";
    options.initialText =
        "Copiando " + ToWx(plan.fileName) + wxString::FromUTF8(" a la carpeta del proyecto");
    options.cancellable = false;
    options.showTimeLeft = false;
    const suite::TaskResult<> result = suite::RunWithProgress(
        owner, options, [&chosen, &plan](suite::CancelToken&, suite::ProgressSink&) {
            ImportPicture(chosen, plan);
        });
    if (result.outcome != suite::TaskOutcome::Done) {
        // Naming a picture that never reached the folder would give the page a blank picture
        // without a word; the user is told and the field keeps its previous name.
        suite::ShowMessage({.text = ToWx("No se pudo copiar la imagen: " + result.error),
                            .title = "ERROR",
                            .icon = suite::MessageIcon::Error,
                            .owner = owner});
        return std::nullopt;
    }
    return plan.fileName;
}

}  // namespace vistrel
