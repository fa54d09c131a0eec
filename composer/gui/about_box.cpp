#include "composer/gui/about_box.h"

#include "suite_version.h"

#include <wx/msgdlg.h>

namespace tramelo {

namespace {
const char* const MakerWebAddress = "www.tramelo-suite.example";
}

std::string AboutText(const std::string& version)
{
    return "Tramelo\nVersion: " + version + "\n" + MakerWebAddress;
}

void ShowAboutBox(wxWindow* parent)
{
    wxMessageDialog box(parent, wxString::FromUTF8(AboutText(SuiteVersion)), "Acerca de Tramelo",
                        wxOK | wxICON_INFORMATION);
    box.SetOKLabel("Aceptar");  // Spanish whatever the desktop's language
    box.ShowModal();
}

}  // namespace tramelo
