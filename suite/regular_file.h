#pragma once
// Files named by a user, a project or a peer are opened only when they are regular files: a FIFO
// would block the open or the first read for ever, a device may never end, a folder cannot be
// read. Every failure is a std::system_error; code().message() is the system's reason.

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

namespace suite {

/// Failures that are not the system's own: the path exists but is no regular file.
enum class FileProblem { NotRegularFile = 1 };
const std::error_category& FileProblemCategory();
std::error_code make_error_code(FileProblem problem);

}  // namespace suite

template <>
struct std::is_error_code_enum<suite::FileProblem> : std::true_type {};

namespace suite {

/// An open file, closed when it goes.
class OpenFile {
public:
    OpenFile() = default;
    explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
    OpenFile(OpenFile&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    OpenFile& operator=(OpenFile&& other) noexcept;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();

    int Descriptor() const { return descriptor_; }
    /// Gives the descriptor up to a caller that closes it itself (to see close's failure).
    [[nodiscard]] int Release() { return std::exchange(descriptor_, -1); }
    /// The size now.
    std::uint64_t Size() const;
    /// Reads until `size` bytes are in or the file ends; returns how many came.
    std::size_t ReadFully(char* buffer, std::size_t size);
    void WriteAll(std::string_view bytes);

private:
    int descriptor_ = -1;
};

enum class FileAccess {
    Read,    ///< read only
    Append,  ///< write at the end, created when missing
};

/// Opens `path` (links followed) only when it is a regular file; a FIFO, device, socket or
/// folder is refused with FileProblem::NotRegularFile, without blocking and without the open
/// acting on a device. `createMode` is for a file that Append creates (before the umask).
OpenFile OpenRegularFile(const std::filesystem::path& path, FileAccess access = FileAccess::Read,
                         unsigned createMode = 0666);

/// The whole content of a regular file; larger than `maxBytes` fails with "File too large".
std::string ReadRegularFile(const std::filesystem::path& path,
                            std::uint64_t maxBytes = std::numeric_limits<std::uint64_t>::max());

}  // namespace suite
