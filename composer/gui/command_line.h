#pragma once
// Tramelo's command line: one optional program file to open at start-up, or --version or
// --help alone, answered on standard output without opening a window.

#include <wx/arrstr.h>
#include <optional>
#include <string>
#include <vector>

namespace tramelo {

/// The program file named by the arguments (the program's own name not included): the one
/// argument when there is exactly one, else nothing.
wxString CommandLineProgramFile(const wxArrayString& arguments);

/// What to print for "--version" or "--help" (or "-h") given as the only argument; nothing for
/// any other command line, which starts the program.
std::optional<std::string> CommandLineAnswer(const std::vector<std::string>& arguments);

}  // namespace tramelo
