#include "suite/atomic_file.h"

#include "suite/regular_file.h"

#include <atomic>
#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace suite {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void FailWith(int error, const std::string& what)
{
    throw std::system_error(error, std::generic_category(), what);
}

// Where a save lands: through a symbolic link, the file it points to, so the link survives.
fs::path SaveTarget(const fs::path& file)
{
    std::error_code error;
    if (!fs::is_symlink(file, error))
        return file;
    const fs::path resolved = fs::weakly_canonical(file, error);
    return error ? file : resolved;
}

// The file beside the target until it is renamed over it; removed if that never happens.
class ProvisionalFile {
public:
    explicit ProvisionalFile(const fs::path& target)
    {
        static std::atomic<unsigned> counter{0};
        const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        // The target's own name may already take all of the 255 bytes a name can have; only a
        // short part of it (cut at a character boundary) goes into this one.
        constexpr std::size_t StemLimit = 64;
        std::string stem = target.filename().string();
        if (stem.size() > StemLimit) {
            std::size_t cut = StemLimit;
            while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80)
                --cut;
            stem.resize(cut);
        }
        const std::string process = std::to_string(::getpid());
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = folder / ("." + stem + ".tmp" + process + "-" + std::to_string(counter++));
            const int descriptor =
                ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (descriptor >= 0) {
                file_ = OpenFile(descriptor);
                return;
            }
            if (errno != EEXIST)
                break;
        }
        FailWith(errno, "create " + path_.string());
    }
    ProvisionalFile(const ProvisionalFile&) = delete;
    ProvisionalFile& operator=(const ProvisionalFile&) = delete;
    ~ProvisionalFile()
    {
        if (!committed_) {
            file_ = OpenFile();
            ::unlink(path_.c_str());
        }
    }

    void Write(std::string_view bytes)
    {
        try {
            file_.WriteAll(bytes);
        } catch (const std::system_error& error) {
            FailWith(error.code().value(), "write " + path_.string());
        }
    }

    void CommitOver(const fs::path& target)
    {
        struct stat status {};
        // lstat: a link being replaced (CopyIntoHandedOnFolder) lends nothing of its target.
        if (::lstat(target.c_str(), &status) == 0 && S_ISREG(status.st_mode))
            ::fchmod(file_.Descriptor(), status.st_mode & 07777);
        if (::fsync(file_.Descriptor()) != 0)
            FailWith(errno, "flush " + path_.string());
        const int descriptor = file_.Release();
        if (::close(descriptor) != 0)
            FailWith(errno, "close " + path_.string());
        if (::rename(path_.c_str(), target.c_str()) != 0)
            FailWith(errno, "rename over " + target.string());
        committed_ = true;
    }

private:
    fs::path path_;
    OpenFile file_;
    bool committed_ = false;
};

}  // namespace

struct AtomicFileWriter::Save {
    explicit Save(const fs::path& file) : target(SaveTarget(file)), provisional(target) {}
    fs::path target;
    ProvisionalFile provisional;
};

AtomicFileWriter::AtomicFileWriter(const fs::path& file) : save_(std::make_unique<Save>(file)) {}

AtomicFileWriter::~AtomicFileWriter() = default;

void AtomicFileWriter::Write(std::string_view bytes)
{
    save_->provisional.Write(bytes);
}

void AtomicFileWriter::Commit()
{
    save_->provisional.CommitOver(save_->target);
}

void WriteFileAtomically(const fs::path& file, std::string_view bytes)
{
    const fs::path target = SaveTarget(file);
    ProvisionalFile provisional(target);
    provisional.Write(bytes);
    provisional.CommitOver(target);
}

namespace {

void CopyInPieces(OpenFile& source, ProvisionalFile& provisional, const CopiedBytes& copied)
{
    std::uint64_t done = 0;
    char block[1 << 16];
    while (const std::size_t count = source.ReadFully(block, sizeof block)) {
        provisional.Write(std::string_view(block, count));
        done += count;
        if (copied)
            copied(done);
        if (count < sizeof block)
            break;
    }
}

}  // namespace

void CopyFileAtomically(const fs::path& from, const fs::path& to)
{
    OpenFile source = OpenRegularFile(from);
    const fs::path target = SaveTarget(to);
    ProvisionalFile provisional(target);
    CopyInPieces(source, provisional, {});
    provisional.CommitOver(target);
}

void CopyIntoHandedOnFolder(OpenFile& source, const fs::path& to, const CopiedBytes& copied)
{
    // The provisional file is made with O_EXCL, which never follows a link, and rename
    // replaces the name `to` itself.
    ProvisionalFile provisional(to);
    CopyInPieces(source, provisional, copied);
    provisional.CommitOver(to);
}

}  // namespace suite
