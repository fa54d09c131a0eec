#pragma once
// The message boxes of Vantel's forms, each titled "Vantel": warnings of the configuration
// checks, information such as a search that found nothing, and errors of files and look-ups.

#include <wx/string.h>

class wxWindow;

namespace vantel {

void ShowFormWarning(wxWindow* parent, const wxString& text);
void ShowFormInformation(wxWindow* parent, const wxString& text);
void ShowFormError(wxWindow* parent, const wxString& text);

}  // namespace vantel
