#include "sniffer/organizer/capture_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantel {

namespace fs = std::filesystem;

std::string FolderWithSeparator(const std::string& folder)
{
    const char separator = static_cast<char>(fs::path::preferred_separator);
    if (!folder.empty() && folder.back() == separator)
        return folder;
    return folder + separator;
}

std::string DefaultCaptureFolder()
{
    fs::path data;
    // Only an absolute value counts, as the XDG base directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        data = xdg;
    else if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        data = fs::path(home) / ".local" / "share";
    else
        return {};
    const fs::path folder = data / "vantel" / "captures";
    std::error_code ignored;
    // Captures are other people's traffic: the folder is the user's alone. A failure shows
    // later, when the folder is checked or used.
    if (fs::create_directories(folder, ignored))
        fs::permissions(folder, fs::perms::owner_all, ignored);
    return FolderWithSeparator(folder.string());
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
        if (!entry.is_directory(status_error) || entry.is_symlink(status_error))
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string MoveWithoutReplacing(int fromFolder, const std::string& name, int toFolder)
{
#if defined(__linux__)
    // One atomic step that refuses an existing target.
    if (::renameat2(fromFolder, name.c_str(), toFolder, name.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return std::strerror(errno);
#endif
    // File systems without the atomic form: a hard link never replaces a target either (and
    // linkat does not follow a link), and both names refer to the same content until the old
    // one is removed.
    if (::linkat(fromFolder, name.c_str(), toFolder, name.c_str(), 0) == 0) {
        if (::unlinkat(fromFolder, name.c_str(), 0) == 0)
            return {};
        const std::string reason = std::strerror(errno);
        ::unlinkat(toFolder, name.c_str(), 0);
        return reason;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP)
        return std::strerror(errno);
    // Last resort (no hard links): check, then rename. Only a writer racing between the two
    // steps could be replaced.
    struct stat status {};
    if (::fstatat(toFolder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0)
        return std::strerror(EEXIST);
    if (::renameat(fromFolder, name.c_str(), toFolder, name.c_str()) != 0)
        return std::strerror(errno);
    return {};
}

}  // namespace vantel
