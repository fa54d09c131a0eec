#include "mapper/gui/dialogs/project_file_dialogs.h"

#include "suite/gui/messages.h"
#include "suite/gui/path_choosers.h"
#include "suite/gui/utf8_text.h"

namespace vistrel {

using suite::ToWx;
namespace {

constexpr const char* ProjectFilter = "Archivos (*.xml)|*.xml";

std::filesystem::path Absolute(const wxString& chosen)
{
    std::error_code error;
    const std::filesystem::path path(suite::ToUtf8(chosen));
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

suite::MessageAnswer AskReplaceFile(wxWindow* owner)
{
    return suite::Ask({.text = ToWx("El archivo ya existe, ¿desea reemplazarlo?"),
                       .title = ToWx("ATENCIÓN"),
                       .icon = suite::MessageIcon::Warning,
                       .buttons = suite::MessageButtons::YesNoCancel,
                       .owner = owner});
}

std::optional<std::filesystem::path> AskProjectFileToOpen(wxWindow* owner,
                                                          const std::filesystem::path& current)
{
    suite::FileChooser dialog(owner, "Abrir archivo", ToWx(current.string()), wxEmptyString,
                              ProjectFilter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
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
        suite::FileChooser dialog(owner, "Guardar como", folder, name, ProjectFilter, wxFD_SAVE);
        if (dialog.ShowModal() != wxID_OK)
            return std::nullopt;
        std::filesystem::path chosen = Absolute(dialog.GetPath());
        if (chosen.extension().empty())
            chosen += ".xml";
        std::error_code error;
        if (!std::filesystem::exists(chosen, error))
            return MakeProjectFolderCurrent(chosen);
        const suite::MessageAnswer answer = AskReplaceFile(owner);
        if (answer == suite::MessageAnswer::Yes)
            return MakeProjectFolderCurrent(chosen);
        if (answer == suite::MessageAnswer::Cancel)
            return std::nullopt;
        folder = ToWx(chosen.parent_path().string());
        name = ToWx(chosen.filename().string());
    }
}

}  // namespace vistrel
