#pragma once

#include "suite/error.h"

#include <filesystem>
#include <string>

namespace vistrel {

/// The chosen picture could not be copied into the project folder; what() is the system's
/// reason.
class PictureImportError : public suite::Error {
public:
    using suite::Error::Error;
};

/// Bringing a chosen picture into the project folder, so that the project names it by its bare
/// file name and the folder holds every picture the project needs.
struct PictureImport {
    std::string fileName;          ///< the chosen file's name, without folder
    std::filesystem::path target;  ///< where it belongs: the project folder plus that name
    bool alreadyInFolder = false;  ///< the chosen file is the target itself: nothing to copy
    bool replacesAnother = false;  ///< another file of that name is in the folder already
};

/// What importing `chosen` into `folder` would do; touches nothing.
PictureImport PlanPictureImport(const std::filesystem::path& chosen,
                                const std::filesystem::path& folder);

/// Copies the chosen file to the plan's target, replacing a file of that name only once the
/// copy is complete. Throws PictureImportError with the system's reason when it fails; the
/// folder is unchanged then.
void ImportPicture(const std::filesystem::path& chosen, const PictureImport& plan);

}  // namespace vistrel
