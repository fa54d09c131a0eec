#pragma once
// The texts of "Ver la ayuda" and "Acerca del Vistrel".

#include <wx/string.h>

namespace vistrel {

/// The editing modes, the mouse and the keys, one line each, ending with a line feed.
wxString HelpText();
inline constexpr const char* AboutText = "Vistrel V12.10.01";

}  // namespace vistrel
