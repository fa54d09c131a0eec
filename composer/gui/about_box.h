#pragma once
// The about box: the program's name, the suite's version and the maker's web address.

#include <string>

class wxWindow;

namespace tramelo {

/// The text of the about box for the given version.
std::string AboutText(const std::string& version);

/// Shows "Acerca de Tramelo" with the suite's version.
void ShowAboutBox(wxWindow* parent);

}  // namespace tramelo
