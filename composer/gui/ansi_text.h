#pragma once
// Program text is Windows-1252 bytes; windows show wxString. These convert at that boundary,
// byte for byte and both ways, so Ñ (0xD1) and ñ (0xF1) survive a trip through a grid cell.

#include <wx/string.h>
#include <string>

namespace tramelo {

wxString AnsiToWx(const std::string& cp1252Text);

/// Characters that Windows-1252 cannot hold become '?', as the Windows conversion does.
std::string WxToAnsi(const wxString& text);

}  // namespace tramelo
