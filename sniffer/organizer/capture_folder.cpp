#include "sniffer/organizer/capture_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>

namespace vantel {

#endif

namespace fs = std::filesystem;

std::string FolderWithSeparator(const std::string& folder)
{
    const char separator = static_cast<char>(fs::path::preferred_separator);
    if (!folder.empty() && folder.back() == separator)
        return folder;
    return folder + separator;
}

std::vector<std::string> ListCaptureFiles(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator entries(fs::path(folder), error);
    if (error)
        return names;
    for (const fs::directory_entry& entry : entries) {
        std::error_code status_error;
        if (entry.is_regular_file(status_error))
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string MoveWithoutReplacing(const std::string& from, const std::string& to)
{
#if defined(__linux__)
    // One atomic step that refuses an existing target.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return std::strerror(errno);
#endif
#if defined(__unix__) || defined(__APPLE__)
    // File systems without the atomic form: a hard link never replaces a target either, and
    // both names refer to the same content until the old one is removed.
    if (link(from.c_str(), to.c_str()) == 0) {
        if (unlink(from.c_str()) == 0)
            return {};
        const std::string reason = std::strerror(errno);
        unlink(to.c_str());
        return reason;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP)
        return std::strerror(errno);
#endif
    // Last resort (no hard links): check, then rename. Only a writer racing between the two
    // steps could be replaced.
    std::error_code error;
    if (fs::exists(fs::symlink_status(fs::path(to), error)))
        return std::strerror(EEXIST);
    fs::rename(fs::path(from), fs::path(to), error);
    return error ? error.message() : std::string();
}

}  // namespace vantel
