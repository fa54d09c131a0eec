#include "mapper/gui/dialogs/project_file_dialogs.h"

#include "mapper/gui/dialogs/dialog_messages.h"
#include "mapper/gui/dialogs/utf8_text.h"
#include "suite/gui/path_choosers.h"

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

// The folder of the project file chosen last is the project folder, also for a new project that
// has no file yet: pictures chosen for it are copied there.
std::filesystem::path MakeProjectFolderCurrent(const std::filesystem::path& file)
{
    std::error_code ignored;  // a folder that cannot be entered shows in the read or write
    std::filesystem::current_path(file.parent_path(), ignored);
    return file;
}

}  // namespace

std::optional<std::filesystem::path> AskProjectFileToOpen(wxWindow* owner)
{
    FileChooser dialog(owner, "Abrir archivo", ".", wxEmptyString, kProjectFilter,
                       wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return MakeProjectFolderCurrent(Absolute(dialog.GetPath()));
}

std::optional<std::filesystem::path> AskProjectFileToSave(wxWindow* owner,
                                                          const std::filesystem::path& current)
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
        FileChooser dialog(owner, "Guardar como", folder, name, kProjectFilter, wxFD_SAVE);
        if (dialog.ShowModal() != wxID_OK)
            return std::nullopt;
        std::filesystem::path chosen = Absolute(dialog.GetPath());
        if (chosen.extension().empty())
            chosen += ".xml";
        std::error_code error;
        if (!std::filesystem::exists(chosen, error))
            return MakeProjectFolderCurrent(chosen);
        const int answer = AskReplaceFile(owner);
        if (answer == wxID_YES)
            return MakeProjectFolderCurrent(chosen);
        if (answer == wxID_CANCEL)
            return std::nullopt;
        folder = ToWx(chosen.parent_path().string());
        name = ToWx(chosen.filename().string());
    }
}

}  // namespace vistrel
