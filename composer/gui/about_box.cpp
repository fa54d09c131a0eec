#include "about_box.h"

#include <cstdio>
#include <sstream>
#include <wx/msgdlg.h>

namespace {
const char* const MakerWebAddress = "www.tramelo-suite.example";
}

std::string VersionFromBuildDate(const std::string& buildDate)
{
    std::istringstream in(buildDate);
    std::string month;
    int day = 0;
    int year = 0;
    in >> month >> day >> year;
    const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const auto position = month.size() == 3 ? months.find(month) : std::string::npos;
    const int monthNumber = position == std::string::npos ? 0 : int(position) / 3 + 1;
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d.%02d", year - 2000, monthNumber, day);
    return text;
}

std::string AboutText(const std::string& version)
{
    return "Tramelo\nVersion: " + version + "\n" + MakerWebAddress;
}

void ShowAboutBox(wxWindow* parent)
{
    wxMessageDialog box(parent, wxString::FromUTF8(AboutText(VersionFromBuildDate(__DATE__))),
                        "Acerca de Tramelo", wxOK | wxICON_INFORMATION);
    box.SetOKLabel("Aceptar");  // Spanish whatever the desktop's language
    box.ShowModal();
}
