#pragma once

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

// The file and folder choosers of the suite's windows. A path set with SetPath before the chooser
// is shown is what GetPath returns: GTK's chooser reports only what was picked in it, so a path
// handed in (by the window tests, which answer choosers without showing them) would otherwise be
// lost. The programs themselves never set one, so for the user GetPath is the native chooser's
// answer.

class FileChooser : public wxFileDialog {
public:
    FileChooser(wxWindow* owner, const wxString& title, const wxString& folder,
                const wxString& name, const wxString& filter, long style);
    void SetPath(const wxString& path) override;
    wxString GetPath() const override;

private:
    wxString givenPath_;
};

class FolderChooser : public wxDirDialog {
public:
    FolderChooser(wxWindow* owner, const wxString& title);
    void SetPath(const wxString& path) override;
    wxString GetPath() const override;

private:
    wxString givenPath_;
};
