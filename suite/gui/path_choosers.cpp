#include "suite/gui/path_choosers.h"

#include <wx/filename.h>
#include <wx/utils.h>

namespace suite {
namespace {

// The picker's button: it opens the suite's chooser in the folder typed in the field.
class FolderPickerButton : public wxGenericDirButton {
public:
    FolderPickerButton(wxWindow* parent, const wxString& path, const wxString& message)
        : wxGenericDirButton(parent, wxID_ANY, "Browse...", path, message)
    {}

    wxDialog* CreateDialog() override
    {
        return new FolderChooser(GetDialogParent(), m_message, m_path);
    }

protected:
    // The chooser already opens in the field's folder; a path set on it would be its answer.
    void UpdateDialogPath(wxDialog*) override {}
};

}  // namespace

wxString StartFolderFor(const wxString& document)
{
    if (!document.empty()) {
        wxFileName name(document);
        name.MakeAbsolute();
        if (wxFileName::DirExists(name.GetFullPath()))
            return name.GetFullPath();
        if (wxFileName::DirExists(name.GetPath()))
            return name.GetPath();
    }
    return wxGetHomeDir();
}

FileChooser::FileChooser(wxWindow* owner, const wxString& title, const wxString& document,
                         const wxString& name, const wxString& filter, long style)
    : wxFileDialog(owner, title, StartFolderFor(document), name, filter, style)
{
    SetName(wxFileDialogNameStr);  // the GTK dialog takes a name of its own
}

void FileChooser::SetPath(const wxString& path)
{
    // Not handed to GTK: its chooser complains about a file that does not exist yet.
    givenPath_ = path;
}

wxString FileChooser::GetPath() const
{
    return givenPath_.empty() ? wxFileDialog::GetPath() : givenPath_;
}

// Without wxDD_DIR_MUST_EXIST the native chooser offers to make a new folder.
FolderChooser::FolderChooser(wxWindow* owner, const wxString& title, const wxString& document)
    : wxDirDialog(owner, title, StartFolderFor(document), wxDD_DEFAULT_STYLE)
{}

void FolderChooser::SetPath(const wxString& path)
{
    givenPath_ = path;
}

wxString FolderChooser::GetPath() const
{
    return givenPath_.empty() ? wxDirDialog::GetPath() : givenPath_;
}

FolderPicker::FolderPicker(wxWindow* parent, const wxString& path, const wxString& message,
                           const wxString& name)
{
    // Made here rather than by the base's constructor, so that it makes our button.
    Create(parent, wxID_ANY, path, message, wxDefaultPosition, wxDefaultSize, wxDIRP_USE_TEXTCTRL,
           wxDefaultValidator, name);
    // Seen on wxGTK 3.2: a path of more than 32 characters given to Create leaves the field
    // empty (the folder under ~/.local/share always is); set again, it shows.
    SetPath(path);
}

wxFileDirPickerWidgetBase* FolderPicker::CreatePicker(wxWindow* parent, const wxString& path,
                                                      const wxString& message, const wxString&)
{
    return new FolderPickerButton(parent, path, message);
}

}  // namespace suite
