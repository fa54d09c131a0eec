#pragma once

#include "mapper/project/project.h"

#include <filesystem>

class wxWindow;

namespace vistrel {

/// Hands the saved project to the handheld: asks for the method, then either serves it to the
/// device over the network behind a progress dialog or copies it onto the device's memory
/// card. `projectFile` is the project as saved just before; the project is never changed.
void TransferProject(wxWindow* owner, const Project& project,
                     const std::filesystem::path& projectFile);

}  // namespace vistrel
