#pragma once
// Files handed on to someone else (a device over the network, a memory card) are read only when
// they are regular files really inside the folder they are taken from: a symbolic link in a
// project folder could otherwise send any file the user can read.
#include "suite/regular_file.h"

#include <filesystem>
#include <string_view>

namespace suite {

/// Opens the file called `name` directly in `folder` for reading, when it is a regular file.
/// Fails (std::system_error) with EINVAL for a name that is not a bare file name ("", ".", "..",
/// a slash, backslash or NUL inside), with ELOOP when the name is a symbolic link (never
/// followed, wherever it points) and with FileProblem::NotRegularFile for a FIFO, device or
/// folder, without blocking.
OpenFile OpenFileInFolder(const std::filesystem::path& folder, std::string_view name);

}  // namespace suite
