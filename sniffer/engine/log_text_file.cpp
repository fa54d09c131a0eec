#include "sniffer/engine/log_text_file.h"

#include "sniffer/engine/sniffer_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace vantel {

namespace {

[[noreturn]] void Fail(const std::string& path, int error)
{
    throw LogFileError("Cannot write \"" + path + "\". " + std::strerror(error));
}

class TemporaryBeside {
public:
    explicit TemporaryBeside(const std::string& path)
    {
        const std::filesystem::path target(path);
        const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
        name_ = (folder / ".vantel-save-XXXXXX").string();
        descriptor_ = ::mkostemp(name_.data(), O_CLOEXEC);
        if (descriptor_ < 0)
            Fail(path, errno);
    }
    TemporaryBeside(const TemporaryBeside&) = delete;
    TemporaryBeside& operator=(const TemporaryBeside&) = delete;
    ~TemporaryBeside()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        if (!committed_)
            ::unlink(name_.c_str());
    }
    int Descriptor() const { return descriptor_; }
    void Commit(const std::string& path)
    {
        // The file takes the usual rights of a saved document, not mkstemp's private ones.
        ::fchmod(descriptor_, 0644);
        if (::fsync(descriptor_) != 0)
            Fail(path, errno);
        const int closed = ::close(descriptor_);
        descriptor_ = -1;
        if (closed != 0)
            Fail(path, errno);
        if (::rename(name_.c_str(), path.c_str()) != 0)
            Fail(path, errno);
        committed_ = true;
    }

private:
    std::string name_;
    int descriptor_ = -1;
    bool committed_ = false;
};

void WriteAll(const std::string& path, int descriptor, const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            Fail(path, errno);
        }
        written += static_cast<std::size_t>(count);
    }
}

}  // namespace

void SaveLogText(const std::string& path, const std::vector<std::string_view>& logPieces,
                 suite::CancelToken& cancel, suite::ProgressSink& progress)
{
    TemporaryBeside file(path);
    constexpr std::size_t kChunk = 1 << 20;
    std::size_t total = 0;
    for (std::string_view piece : logPieces)
        total += piece.size();
    std::string block;
    block.reserve(kChunk + kChunk / 16);
    std::size_t done = 0;
    char last = '\n';
    for (std::string_view piece : logPieces) {
        for (std::size_t at = 0; at < piece.size();) {
            if (cancel.IsCancelled())
                throw suite::OperationCancelled();
            const std::size_t end = std::min(piece.size(), at + kChunk);
            block.clear();
            for (std::size_t i = at; i < end; ++i) {
                if (piece[i] == '\n')
                    block += '\r';
                block += piece[i];
            }
            WriteAll(path, file.Descriptor(), block);
            done += end - at;
            at = end;
            progress.Report({"Saving " + path, done, total});
        }
        if (!piece.empty())
            last = piece.back();
    }
    if (last != '\n')
        WriteAll(path, file.Descriptor(), "\r\n");
    file.Commit(path);
}

std::string SavedLogName(const SnifferSettings& settings)
{
    switch (settings.protocol) {
        case SnifferProtocol::ICMP:
            return "ICMP_Capture";
        case SnifferProtocol::TCP:
            return "TCP_Port_" + std::to_string(settings.port) + "_Capture";
        case SnifferProtocol::UDP:
            return "UDP_Port_" + std::to_string(settings.port) + "_Capture";
    }
    return "Vantel_Capture";
}

}  // namespace vantel
