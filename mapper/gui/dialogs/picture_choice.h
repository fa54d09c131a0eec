#pragma once

#include <filesystem>
#include <optional>
#include <string>

class wxWindow;

namespace vistrel {

/// Lets the user choose a PNG picture and brings it into the project folder: a picture already
/// there is taken as it is; one from elsewhere is copied in, after asking when it would replace
/// a file of the same name. The bare file name, or nothing when the user cancelled, declined
/// the replacement or the copy failed (the failure is shown).
std::optional<std::string> ChoosePicture(wxWindow* owner,
                                         const std::filesystem::path& projectFolder);

}  // namespace vistrel
