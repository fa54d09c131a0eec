#pragma once
// Tramelo's help document, "Tramelo.pdf": beside the executable or in the suite's installed
// help folder (see help_documents.h).

#include <filesystem>

#include "suite/help/help_documents.h"

class wxWindow;

namespace tramelo {

inline constexpr const char* TrameloHelpDocument = "Tramelo.pdf";

/// Opens the help document with the desktop's default viewer. When it is in none of the
/// places a program in `programFolder` looks, or no viewer takes it, a box over `parent` says
/// so and names where it was looked for: a help command that does nothing leaves the user
/// guessing.
void OpenHelpDocument(wxWindow* parent,
                      const std::filesystem::path& programFolder = suite::RunningProgramFolder());

}  // namespace tramelo
