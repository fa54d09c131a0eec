#pragma once
// Tramelo's command line: one optional program file to open at start-up.

#include <wx/arrstr.h>

/// The program file named by the arguments (the program's own name not included): the one
/// argument when there is exactly one, else nothing.
wxString CommandLineProgramFile(const wxArrayString& arguments);
