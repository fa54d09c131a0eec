#pragma once

#include <wx/string.h>

class wxWindow;

namespace vistrel {

/// A notice or refusal of a dialog: empty title, one OK button.
void ShowPlainMessage(wxWindow* owner, const wxString& message);

/// "Problemas con el archivo" titled "ERROR", for a file dialog or file that failed.
void ShowFileProblem(wxWindow* owner, const wxString& message);

/// "El archivo ya existe, ¿desea reemplazarlo?" titled "ATENCIÓN" with Yes, No and Cancel;
/// the answer: wxID_YES, wxID_NO or wxID_CANCEL.
int AskReplaceFile(wxWindow* owner);

}  // namespace vistrel
