#pragma once

#include "suite/gui/messages.h"

#include <filesystem>
#include <optional>

class wxWindow;

namespace vistrel {

// Both make the chosen file's folder the working folder: it is the project folder, where the
// pictures of a project without a file yet are copied to.

/// "Abrir archivo": an existing project file (".xml" filter), as an absolute path; nothing when
/// the user cancels. It opens in the folder of `current`, the project's file, if it has one.
std::optional<std::filesystem::path> AskProjectFileToOpen(wxWindow* owner,
                                                          const std::filesystem::path& current);

/// "Guardar como": where to save the project, as an absolute path ending in ".xml" (added when
/// the user typed a name without it). Choosing a file that exists asks before replacing it;
/// answering No returns to the dialog. Nothing when the user cancels. `current` is the
/// project's file, if it has one, to start from.
std::optional<std::filesystem::path> AskProjectFileToSave(wxWindow* owner,
                                                          const std::filesystem::path& current);

/// "El archivo ya existe, ¿desea reemplazarlo?" titled "ATENCIÓN", with Yes, No and Cancel.
suite::MessageAnswer AskReplaceFile(wxWindow* owner);

}  // namespace vistrel
