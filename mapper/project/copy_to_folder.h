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

/// Told before each copy, and again after each piece of a large one: the name in the chosen
/// folder, how many copies came before it and how many there are in all. It may throw to stop
/// the copying (the exception passes through; the file being copied stays as it was).
using CopyStep = std::function<void(const std::string& file, std::size_t done, std::size_t total)>;

/// The memory-card method: copies every page's picture from the project folder under its own
/// name, then the saved project file as "qrcd.xml", replacing files of those names. Pictures
/// are copied once each, for every page (pages that share a name included), and only when they
/// are regular files really in the project folder (a symbolic link is refused, wherever it
/// points); a picture named like the card's project file is refused too. In the chosen folder a
/// name that is a symbolic link is replaced by the copy, never written through, and every file
/// is copied in pieces (memory stays small whatever its size). Every picture is tried;
/// "qrcd.xml" comes last and only when all pictures are there, so the card never holds a
/// project whose pictures are missing. The files not copied are returned, each with its reason
/// (empty: all done).
std::vector<CopyFailure> CopyToFolder(const Project& project, const std::filesystem::path& folder,
                                      const CopyStep& step = {});

}  // namespace vistrel
