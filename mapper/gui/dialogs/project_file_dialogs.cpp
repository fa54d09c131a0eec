#include "project_file_dialogs.h"

#include "dialog_messages.h"
#include "utf8_text.h"

#include <wx/filedlg.h>

namespace vistrel {
namespace {

constexpr const char* kProjectFilter = "Archivos (*.xml)|*.xml";

std::filesystem::path Absolute(const wxString& chosen)
{
    std::error_code error;
    const std::filesystem::path path(FromWx(chosen));
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute;
}

}  // namespace

std::optional<std::filesystem::path> AskProjectFileToOpen(wxWindow* owner)
{
    wxFileDialog dialog(owner, "Abrir archivo", ".", wxEmptyString, kProjectFilter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return Absolute(dialog.GetPath());
}

std::optional<std::filesystem::path> AskProjectFileToSave(wxWindow* owner, const std::filesystem::path& current)
{
    wxString folder;
    wxString name;
    if (!current.empty()) {
        folder = ToWx(current.parent_path().string());
        name = ToWx(current.filename().string());
    }
    // The question is ours rather than the file dialog's, so that it also covers the name
    // with ".xml" added.
    for (;;) {
        wxFileDialog dialog(owner, "Guardar como", folder, name, kProjectFilter, wxFD_SAVE);
        if (dialog.ShowModal() != wxID_OK)
            return std::nullopt;
        std::filesystem::path chosen = Absolute(dialog.GetPath());
        if (chosen.extension().empty())
            chosen += ".xml";
        std::error_code error;
        if (!std::filesystem::exists(chosen, error))
            return chosen;
        const int answer = AskReplaceFile(owner);
        if (answer == wxID_YES)
            return chosen;
        if (answer == wxID_CANCEL)
            return std::nullopt;
        folder = ToWx(chosen.parent_path().string());
        name = ToWx(chosen.filename().string());
    }
}

}  // namespace vistrel
