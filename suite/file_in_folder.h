#pragma once
// Files handed on to someone else (a device over the network, a memory card) are read only when
// they are regular files really inside the folder they are taken from: a symbolic link in a
// project folder could otherwise send any file the user can read, and a FIFO would block for ever.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <utility>

namespace suite {

/// A regular file open for reading, closed when it goes. Failures are std::system_error.
class ReadOnlyFile {
public:
    /// Takes over an open descriptor of a regular file of that size.
    ReadOnlyFile(int descriptor, std::uint64_t size) : descriptor_(descriptor), size_(size) {}
    ReadOnlyFile(ReadOnlyFile&& other) noexcept
        : descriptor_(std::exchange(other.descriptor_, -1)), size_(other.size_)
    {
    }
    ReadOnlyFile& operator=(ReadOnlyFile&&) = delete;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile();

    /// The size when it was opened.
    std::uint64_t Size() const { return size_; }
    /// Reads up to `size` bytes; 0 only at the end of the file.
    std::size_t Read(char* buffer, std::size_t size);

private:
    int descriptor_;
    std::uint64_t size_;
};

/// Opens `path` when it is (or a link leads to) a regular file. Anything else fails with
/// EINVAL without blocking.
ReadOnlyFile OpenFileFollowingLinks(const std::filesystem::path& path);

/// Opens the file called `name` directly in `folder`. Fails with EINVAL for a name that is not
/// a bare file name ("", ".", "..", a slash, backslash or NUL inside) or a file that is not regular, and
/// with ELOOP when the name is a symbolic link (never followed, wherever it points).
ReadOnlyFile OpenFileInFolder(const std::filesystem::path& folder, std::string_view name);

}  // namespace suite
