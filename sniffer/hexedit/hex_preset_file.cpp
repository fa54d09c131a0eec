#include "hex_preset_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

[[noreturn]] void ThrowSystemError(const std::string& what, const std::string& path, int error)
{
    throw HexFileError("Cannot " + what + " the file " + Quoted(path) + ": " + std::strerror(error) + ".");
}

class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor()
    {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return descriptor_; }
    int release()
    {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return descriptor;
    }

private:
    int descriptor_;
};

}  // namespace

std::string ReadHexPresetFile(const std::string& path)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer before the type
    // check below could refuse it.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) ThrowSystemError("open", path, errno);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) ThrowSystemError("read", path, errno);
    if (!S_ISREG(status.st_mode)) throw HexFileError(Quoted(path) + " is not a file.");
    if (static_cast<unsigned long long>(status.st_size) > MaxPresetBytes)
        throw HexFileError(Quoted(path) + " is too large for a preset (at most " + std::to_string(MaxPresetBytes)
                           + " bytes).");

    // Read to the end rather than trusting the size: the file may grow while it is read.
    std::string bytes;
    char block[65536];
    for (;;) {
        const ssize_t count = ::read(file.get(), block, sizeof block);
        if (count < 0) {
            if (errno == EINTR) continue;
            ThrowSystemError("read", path, errno);
        }
        if (count == 0) break;
        bytes.append(block, static_cast<std::size_t>(count));
        if (bytes.size() > MaxPresetBytes)
            throw HexFileError(Quoted(path) + " is too large for a preset (at most " + std::to_string(MaxPresetBytes)
                               + " bytes).");
    }
    return bytes;
}

void WriteHexPresetFile(const std::string& path, std::string_view bytes)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path target = path;
    // Replace what a symbolic link points at, keeping the link.
    if (fs::is_symlink(target, error)) {
        const fs::path resolved = fs::read_symlink(target, error);
        if (!error) target = resolved.is_absolute() ? resolved : target.parent_path() / resolved;
    }
    if (fs::is_directory(target, error)) throw HexFileError(Quoted(path) + " is a folder.");

    // A short unique name beside the target, so the rename stays on one file system and the
    // name fits even when the target's own name is as long as the system allows. O_EXCL with
    // mode 0666 lets the umask decide the permissions, as for any new file.
    static std::atomic<unsigned> counter{0};
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string temporary =
        (folder / (".hex" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp")).string();
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file.get() < 0) ThrowSystemError("save", path, errno);
    const auto fail = [&](int cause) {
        ::unlink(temporary.c_str());
        ThrowSystemError("save", path, cause);
    };
    struct stat previous {};
    if (::stat(target.c_str(), &previous) == 0) ::fchmod(file.get(), previous.st_mode & 07777);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(file.get(), bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        written += static_cast<std::size_t>(count);
    }
    if (::fsync(file.get()) != 0) fail(errno);
    if (::close(file.release()) != 0) fail(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0) fail(errno);
}
