#pragma once

#include "mapper/project/plain_file_name.h"
#include "mapper/project/project.h"
#include "suite/cancel_token.h"
#include "suite/progress.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vistrel {

struct CopyFailure {
    std::string file;    ///< the name in the chosen folder ("qrcd.xml" or a picture file)
    std::string reason;  ///< the system's text
};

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
/// Reports "Copiando NAME (N de M)" before each copy and again after each piece of a large one
/// (done: copies before it; total: all of them), and once more with done = total when
/// "qrcd.xml" is copied. Throws suite::OperationCancelled soon after
/// `cancel` is cancelled, even in the middle of a large file: the file being copied then stays
/// as it was, the ones before it are copied, and "qrcd.xml" is only there when it was the one
/// finished.
std::vector<CopyFailure> CopyToFolder(const Project& project, const std::filesystem::path& folder,
                                      suite::CancelToken& cancel, suite::ProgressSink& progress);

}  // namespace vistrel
