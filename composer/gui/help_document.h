#pragma once
// The help document, "Tramelo.pdf", lives in the folder of the program's executable.

#include <wx/string.h>

wxString HelpDocumentPath();

/// Opens the help document with the desktop's default viewer; whether that worked is not
/// looked at (a missing document is the viewer's to report).
void OpenHelpDocument();
