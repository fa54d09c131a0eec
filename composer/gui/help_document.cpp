#include "help_document.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

wxString HelpDocumentPath()
{
    wxFileName document(wxStandardPaths::Get().GetExecutablePath());
    document.SetFullName("Tramelo.pdf");
    return document.GetFullPath();
}

void OpenHelpDocument()
{
    wxLaunchDefaultApplication(HelpDocumentPath());
}
