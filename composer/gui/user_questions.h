#pragma once
// The questions the main frame asks: the program file to open, merge or save, whether to
// drop unsaved changes, and whether to verify the controller after a write. They are modal dialogs,
// so a test's modal-dialog hook answers them.

#include <wx/string.h>

class wxWindow;

namespace tramelo {

enum class ProgramFileUse { Read, Write };

/// Asks for a program file to read (it must exist) or to write (overwriting asks first),
/// starting in the folder of `current` (the file being edited), else in the home folder.
/// Returns the chosen path, whose folder becomes the current folder, or an empty text when
/// the user cancels.
wxString AskProgramFile(wxWindow* parent, ProgramFileUse use, const wxString& current);

/// "El programa fue modificado y no guardado. ¿Desea continuar?": true only for Yes.
bool AskDiscardChanges(wxWindow* parent);

/// After a write: whether to read the controller back now and compare it with the lists.
bool AskVerifyNow(wxWindow* parent);
/// The question's text (UTF-8).
extern const char* const VerifyNowQuestion;

}  // namespace tramelo
