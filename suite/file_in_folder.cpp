#include "suite/file_in_folder.h"

#include <cerrno>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace suite {

OpenFile OpenFileInFolder(const std::filesystem::path& folder, std::string_view name)
{
    const std::filesystem::path path = folder / std::string(name);
    const bool bare = !name.empty() && name != "." && name != ".." &&
                      name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (!bare)
        throw std::system_error(EINVAL, std::generic_category(), path.string());
    // O_NOFOLLOW refuses a final symbolic link; O_NONBLOCK keeps the open of a FIFO from
    // waiting for a writer. The type is checked on the open file, so nothing can be swapped in
    // between.
    OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    if (file.Descriptor() < 0)
        throw std::system_error(errno, std::generic_category(), path.string());
    struct stat status {};
    if (::fstat(file.Descriptor(), &status) != 0)
        throw std::system_error(errno, std::generic_category(), path.string());
    if (!S_ISREG(status.st_mode))
        throw std::system_error(FileProblem::NotRegularFile, path.string());
    ::fcntl(file.Descriptor(), F_SETFL, ::fcntl(file.Descriptor(), F_GETFL) & ~O_NONBLOCK);
    return file;
}

}  // namespace suite
