#include "picture_choice.h"

#include "dialog_messages.h"
#include "utf8_text.h"

#include "picture_import.h"

#include <wx/filedlg.h>

#include <stdexcept>

namespace vistrel {

std::optional<std::string> ChoosePicture(wxWindow* owner, const std::filesystem::path& projectFolder)
{
    // The dialog leaves the working folder alone (no wxFD_CHANGE_DIR).
    wxFileDialog dialog(owner, "Abrir archivo", wxEmptyString, wxEmptyString, "Archivos (*.png)|*.png",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    const std::filesystem::path chosen(FromWx(dialog.GetPath()));

    const PictureImport plan = PlanPictureImport(chosen, projectFolder);
    if (plan.replacesAnother && AskReplaceFile(owner) != wxID_YES)
        return std::nullopt;
    try {
        ImportPicture(chosen, plan);
    } catch (const std::exception& error) {
        // Naming a picture that never reached the folder would give the page a blank picture
        // without a word; the user is told and the field keeps its previous name.
        ShowFileProblem(owner, wxString::FromUTF8("No se pudo copiar la imagen: ") + ToWx(error.what()));
        return std::nullopt;
    }
    return plan.fileName;
}

}  // namespace vistrel
