#pragma once
// Tramelo's help document, "Tramelo.pdf": beside the executable or in the suite's installed
// help folder (see help_documents.h).

#include "suite/help/help_documents.h"

#include <filesystem>

class wxWindow;

namespace tramelo {

inline constexpr const char* TrameloHelpDocument = "Tramelo.pdf";

/// Opens the help document with the desktop's default viewer. When it is in none of the
/// places a program in `programFolder` looks, a box over `parent` says so and names where it
/// was looked for; when no installed application opens PDF documents, a box says that and
/// where the document is: a help command that does nothing leaves the user guessing. Whether
/// a viewer exists is asked of the desktop without holding up the window, so the box about it
/// comes a moment later.
void OpenHelpDocument(wxWindow* parent,
                      const std::filesystem::path& programFolder = suite::RunningProgramFolder());

}  // namespace tramelo
