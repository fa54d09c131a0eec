#include "suite/file_in_folder.h"

#include <cerrno>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace suite {
namespace {

[[noreturn]] void Fail(int error, const std::filesystem::path& path)
{
    throw std::system_error(error, std::generic_category(), path.string());
}

// O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the type is then checked on
// the descriptor itself, so nothing can be swapped in between.
ReadOnlyFile OpenChecked(const std::filesystem::path& path, int extraFlags)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | extraFlags);
    if (descriptor < 0)
        Fail(errno, path);
    struct stat status {};
    const int error = ::fstat(descriptor, &status) != 0 ? errno : S_ISREG(status.st_mode) ? 0 : EINVAL;
    if (error != 0) {
        ::close(descriptor);
        Fail(error, path);
    }
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0)
        (void)::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    return {descriptor, static_cast<std::uint64_t>(status.st_size)};
}

}  // namespace

ReadOnlyFile::~ReadOnlyFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

std::size_t ReadOnlyFile::Read(char* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(descriptor_, buffer, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            throw std::system_error(errno, std::generic_category());
    }
}

ReadOnlyFile OpenFileFollowingLinks(const std::filesystem::path& path)
{
    return OpenChecked(path, 0);
}

ReadOnlyFile OpenFileInFolder(const std::filesystem::path& folder, std::string_view name)
{
    const bool bare = !name.empty() && name != "." && name != ".." &&
                      name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (!bare)
        Fail(EINVAL, folder / std::string(name));
    return OpenChecked(folder / std::string(name), O_NOFOLLOW);
}

}  // namespace suite
