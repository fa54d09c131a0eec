#include "suite/regular_file.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace suite {
namespace {

class FileProblemCategoryImpl : public std::error_category {
public:
    const char* name() const noexcept override { return "suite file"; }
    std::string message(int) const override { return "Not a regular file"; }
};

[[noreturn]] void FailWith(int error, const std::filesystem::path& path)
{
    throw std::system_error(error, std::generic_category(), path.string());
}

}  // namespace

const std::error_category& FileProblemCategory()
{
    static const FileProblemCategoryImpl category;
    return category;
}

std::error_code make_error_code(FileProblem problem)
{
    return {static_cast<int>(problem), FileProblemCategory()};
}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept
{
    if (this != &other) {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

OpenFile::~OpenFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

std::uint64_t OpenFile::Size() const
{
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0)
        throw std::system_error(errno, std::generic_category(), "fstat");
    return static_cast<std::uint64_t>(status.st_size);
}

std::size_t OpenFile::ReadFully(char* buffer, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = ::read(descriptor_, buffer + done, size - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw std::system_error(errno, std::generic_category(), "read");
        if (count == 0)
            break;
        done += static_cast<std::size_t>(count);
    }
    return done;
}

void OpenFile::WriteAll(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor_, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            throw std::system_error(count < 0 ? errno : EIO, std::generic_category(), "write");
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

OpenFile OpenRegularFile(const std::filesystem::path& path, FileAccess access, unsigned createMode)
{
    // Looking first keeps the open away from devices, whose open alone can act (a serial line
    // raises its control lines, a tape rewinds); the check on the open file closes the race
    // with a file swapped in between. O_NONBLOCK makes the open of a FIFO return at once.
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        throw std::system_error(FileProblem::NotRegularFile, path.string());
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    flags |= access == FileAccess::Read ? O_RDONLY : O_WRONLY | O_CREAT | O_APPEND;
    OpenFile file(::open(path.c_str(), flags, static_cast<mode_t>(createMode)));
    if (file.Descriptor() < 0)
        FailWith(errno, path);
    if (::fstat(file.Descriptor(), &status) != 0)
        FailWith(errno, path);
    if (!S_ISREG(status.st_mode))
        throw std::system_error(FileProblem::NotRegularFile, path.string());
    // Regular files ignore O_NONBLOCK, but later reads and writes should not see it either.
    ::fcntl(file.Descriptor(), F_SETFL, ::fcntl(file.Descriptor(), F_GETFL) & ~O_NONBLOCK);
    return file;
}

std::string ReadRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes)
{
    OpenFile file = OpenRegularFile(path);
    const std::uint64_t size = file.Size();
    if (size > maxBytes)
        FailWith(EFBIG, path);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    // Read to the end rather than to the size seen at opening: the file may still grow.
    char block[1 << 16];
    while (const std::size_t count = file.ReadFully(block, sizeof block)) {
        if (bytes.size() + count > maxBytes)
            FailWith(EFBIG, path);
        bytes.append(block, count);
        if (count < sizeof block)
            break;
    }
    return bytes;
}

}  // namespace suite
