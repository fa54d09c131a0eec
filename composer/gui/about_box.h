#pragma once
// The about box and the version it shows, computed from the date the program was built.

#include <string>

class wxWindow;

/// "Dec 20 2017" (the compiler's build date form) gives "17.12.20".
std::string VersionFromBuildDate(const std::string& buildDate);

/// The text of the about box for the given version.
std::string AboutText(const std::string& version);

/// Shows "Acerca de Tramelo" with this build's version.
void ShowAboutBox(wxWindow* parent);
