/*
 * Writes the bytes to a temporary file in the target's own folder, then renames it over the
 * target, so a reader finds the old content or the new. WriteFileAtomically works out the target
 * and calls ProvisionalFile in a fixed order: write, copy the mode, commit. A throw in any of
 * these steps runs the destructor, which deletes the temporary file.
 */
#include "atomic_file.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vistrel {
namespace {

std::runtime_error SystemError(const std::string& what)
{
    return std::runtime_error(what + ": " + std::strerror(errno));
}

// Owns the file beside the target until it has been renamed over it.
class ProvisionalFile {
public:
    explicit ProvisionalFile(const std::filesystem::path& target)
    {
        // The process id separates processes and the counter separates objects within one, as in
        // "map.xml.4711-0.tmp". O_EXCL refuses a name that already exists.
        static std::atomic<unsigned> counter{0};
        path_ = target;
        path_ += "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
        descriptor_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // A throwing constructor runs no destructor, so a file that was already there is not
        // deleted.
        if (descriptor_ < 0)
            throw SystemError("create " + path_.string());
    }
    ProvisionalFile(const ProvisionalFile&) = delete;
    ProvisionalFile& operator=(const ProvisionalFile&) = delete;
    ~ProvisionalFile()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        if (!committed_)
            ::unlink(path_.c_str());
    }

    void Write(std::string_view bytes)
    {
        while (!bytes.empty()) {
            // A write may take only part of the bytes; the loop goes on with the rest.
            const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                throw SystemError("write " + path_.string());
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    void KeepModeOf(const std::filesystem::path& target)
    {
        struct stat status{};
        // A target that does not exist yet leaves the mode given by open.
        if (::stat(target.c_str(), &status) == 0)
            ::fchmod(descriptor_, status.st_mode & 07777);
    }

    void CommitOver(const std::filesystem::path& target)
    {
        // Flushed before the rename, or a crash could leave the new name on incomplete data.
        if (::fsync(descriptor_) != 0)
            throw SystemError("flush " + path_.string());
        const int descriptor = descriptor_;
        // Cleared before closing, so that the destructor does not close the same number again if
        // close fails.
        descriptor_ = -1;
        if (::close(descriptor) != 0)
            throw SystemError("close " + path_.string());
        if (::rename(path_.c_str(), target.c_str()) != 0)
            throw SystemError("rename " + path_.string());
        committed_ = true;
    }

private:
    std::filesystem::path path_;
    int descriptor_ = -1;
    bool committed_ = false;
};

}  // namespace

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes)
{
    std::error_code error;
    std::filesystem::path target = file;
    // Renaming over a link would replace the link, so its destination becomes the target.
    if (std::filesystem::is_symlink(file, error))
        target = std::filesystem::weakly_canonical(file, error);
    if (error)
        target = file;

    ProvisionalFile provisional(target);
    provisional.Write(bytes);
    provisional.KeepModeOf(target);
    provisional.CommitOver(target);
}

}  // namespace vistrel
