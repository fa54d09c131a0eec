#pragma once
// The capture folder on disk: where it is by default, which entries are capture files, and
// moving one into a digest folder without ever leaving the folder or destroying a file.

#include <string>
#include <vector>

namespace vantel {

/// The folder text with the platform's separator appended unless it already ends in one.
std::string FolderWithSeparator(const std::string& folder);

/// The capture folder when the setting is empty: "vantel/captures" in the user's data folder
/// ($XDG_DATA_HOME, else ~/.local/share), with the separator, created when missing. Never the
/// program's own folder: installed that is /usr/bin, and grouping it would move the programs.
/// Empty when no home folder is known.
std::string DefaultCaptureFolder();

/// Names of the entries directly in the folder that are not folders, hidden ones included,
/// sorted by name. Links are not followed: a link, a pipe or a device is listed here and
/// skipped, with its reason, when it comes to grouping. A folder that does not exist or
/// cannot be read holds none.
std::vector<std::string> ListCaptureFiles(const std::string& folder);

/// Renames `name` from the open folder `fromFolder` into the open folder `toFolder`, on the same
/// file system, without replacing anything already there, without copying and without
/// following a link on the way. Returns an empty text on success, otherwise the reason; the
/// file is then still where it was.
std::string MoveWithoutReplacing(int fromFolder, const std::string& name, int toFolder);

}  // namespace vantel
