#pragma once
// The capture folder on disk: which entries are capture files, and moving one without ever
// destroying a file.

#include <string>
#include <vector>

namespace vantel {

/// The folder text with the platform's separator appended unless it already ends in one.
std::string FolderWithSeparator(const std::string& folder);

/// Names of the capture files directly in the folder, hidden ones included, sorted by name.
/// Only regular files (or links to them) count: reading a pipe or a device would block or
/// never end. A folder that does not exist or cannot be read holds none.
std::vector<std::string> ListCaptureFiles(const std::string& folder);

/// Renames a file to a new path on the same file system without replacing anything already
/// there and without copying. Returns an empty text on success, otherwise the reason; the
/// file is then still at its old path.
std::string MoveWithoutReplacing(const std::string& from, const std::string& to);

}  // namespace vantel
