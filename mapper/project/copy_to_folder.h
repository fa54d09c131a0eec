#pragma once

#include "proyecto.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vistrel {

/// Name the handheld looks for on its memory card.
inline constexpr const char* kCardProjectName = "qrcd.xml";

struct CopyFailure {
    std::string file;    ///< the name in the chosen folder ("qrcd.xml" or a picture file)
    std::string reason;  ///< the system's text
};

/// The memory-card method: copies the saved project file into the folder as "qrcd.xml" and
/// every page's picture from the project folder under its own name, replacing files of those
/// names. Pictures are copied once each, for every page (pages that share a name included).
/// Every copy is tried; the ones that failed are returned (empty: all done).
std::vector<CopyFailure> CopyToFolder(const Proyecto& project, const std::filesystem::path& folder);

}  // namespace vistrel
