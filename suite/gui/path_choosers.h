#pragma once
// The file and folder choosers of the suite's windows. Each opens in the folder of the document
// the user works on, else in the home folder: GTK's chooser left without a folder opens on its
// list of recent files, which shows other folders' files and where a typed path chooses
// nothing. A path can be typed in either; the folder chooser can make a new folder.
//
// A path set with SetPath before the chooser is shown is what GetPath returns: the window tests
// answer choosers without showing them, and GTK reports only what was picked in it. The
// programs themselves never set one, so for the user GetPath is the native chooser's answer.

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filepicker.h>

namespace suite {

/// The folder a chooser opens in for `document` (a file, or a folder): the folder itself, or
/// the file's folder when it exists; else the home folder.
wxString StartFolderFor(const wxString& document);

class FileChooser : public wxFileDialog {
public:
    /// `document`: the file or folder the user works on; empty for none.
    FileChooser(wxWindow* owner, const wxString& title, const wxString& document,
                const wxString& name, const wxString& filter, long style);
    void SetPath(const wxString& path) override;
    wxString GetPath() const override;

private:
    wxString givenPath_;
};

class FolderChooser : public wxDirDialog {
public:
    /// `document`: the file or folder the user works on; empty for none.
    FolderChooser(wxWindow* owner, const wxString& title, const wxString& document);
    void SetPath(const wxString& path) override;
    wxString GetPath() const override;

private:
    wxString givenPath_;
};

/// A folder field with a button that opens the FolderChooser in the typed folder: wx's own
/// picker on GTK opens a chooser that cannot make a folder.
class FolderPicker : public wxDirPickerCtrl {
public:
    FolderPicker(wxWindow* parent, const wxString& path, const wxString& message,
                 const wxString& name);

protected:
    wxFileDirPickerWidgetBase* CreatePicker(wxWindow* parent, const wxString& path,
                                            const wxString& message,
                                            const wxString& wildcard) override;
};

}  // namespace suite
