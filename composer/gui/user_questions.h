#pragma once
// The questions the main frame asks: the program file to open, merge or save, and whether to
// drop unsaved changes. They are modal dialogs, so a test's modal-dialog hook answers them.

#include <wx/filedlg.h>

namespace tramelo {

enum class ProgramFileUse { Read, Write };

/// A file dialog for program files. A path given with SetPath before the dialog is shown (a
/// test's answer) is the one GetPath returns, whatever the native dialog holds.
class ProgramFileDialog : public wxFileDialog {
public:
    ProgramFileDialog(wxWindow* parent, ProgramFileUse use);
    void SetPath(const wxString& path) override;
    wxString GetPath() const override;

private:
    wxString givenPath;
};

/// Asks for a program file to read (it must exist) or to write (overwriting asks first).
/// Returns the chosen path, whose folder becomes the current folder, or an empty text when
/// the user cancels.
wxString AskProgramFile(wxWindow* parent, ProgramFileUse use);

/// "El programa fue modificado y no guardado. ¿Desea continuar?": true only for Yes.
bool AskDiscardChanges(wxWindow* parent);

}  // namespace tramelo
