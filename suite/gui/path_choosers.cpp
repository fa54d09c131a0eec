#include "suite/gui/path_choosers.h"

FileChooser::FileChooser(wxWindow* owner, const wxString& title, const wxString& folder,
                         const wxString& name, const wxString& filter, long style)
    : wxFileDialog(owner, title, folder, name, filter, style)
{}

void FileChooser::SetPath(const wxString& path)
{
    // Not handed to GTK: its chooser complains about a file that does not exist yet.
    givenPath_ = path;
}

wxString FileChooser::GetPath() const
{
    return givenPath_.empty() ? wxFileDialog::GetPath() : givenPath_;
}

FolderChooser::FolderChooser(wxWindow* owner, const wxString& title)
    : wxDirDialog(owner, title, wxEmptyString, wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST)
{}

void FolderChooser::SetPath(const wxString& path)
{
    givenPath_ = path;
}

wxString FolderChooser::GetPath() const
{
    return givenPath_.empty() ? wxDirDialog::GetPath() : givenPath_;
}
