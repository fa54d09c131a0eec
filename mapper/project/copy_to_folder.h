#pragma once

#include "mapper/project/plain_file_name.h"
#include "mapper/project/project.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vistrel {

struct CopyFailure {
    std::string file;    ///< the name in the chosen folder ("qrcd.xml" or a picture file)
    std::string reason;  ///< the system's text
};

/// Told before each copy: the name in the chosen folder, how many copies came before it and how
/// many there are in all. It may throw to stop the copying (the exception passes through).
using CopyStep = std::function<void(const std::string& file, std::size_t done, std::size_t total)>;

/// The memory-card method: copies the saved project file into the folder as "qrcd.xml" and
/// every page's picture from the project folder under its own name, replacing files of those
/// names. Pictures are copied once each, for every page (pages that share a name included), and
/// only when they are regular files really in the project folder (a symbolic link is refused,
/// wherever it points); a picture named like the card's project file is refused too. Every
/// copy is tried; the ones that failed are returned (empty: all done).
std::vector<CopyFailure> CopyToFolder(const Project& project, const std::filesystem::path& folder,
                                      const CopyStep& step = {});

}  // namespace vistrel
