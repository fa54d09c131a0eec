#include "program_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#define TRAMELO_HAVE_FSYNC 1
#endif

namespace fs = std::filesystem;

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void FailWriting() { throw ProgramFileError(std::string(WriteFileErrorText)); }
[[noreturn]] void FailReading() { throw ProgramFileError(std::string(ReadFileErrorText)); }

// Creates a new file beside the target under a name no other file has ("x": exclusive).
FileHandle CreateTemporaryBeside(const fs::path& target, fs::path& temporary)
{
    static std::atomic<unsigned> counter{0};
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
#ifdef TRAMELO_HAVE_FSYNC
    const long process = static_cast<long>(getpid());
#else
    const long process = 0;
#endif
    // The temporary's name stays within the system's limit on a name even when the program
    // file's own name nearly reaches it (cut before a UTF-8 continuation byte).
    constexpr std::size_t StemLimit = 64;
    std::string stem = target.filename().string();
    if (stem.size() > StemLimit) {
        std::size_t cut = StemLimit;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
        stem.resize(cut);
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder / ("." + stem + ".tmp" + std::to_string(process) + "-" + std::to_string(counter++));
        if (std::FILE* file = std::fopen(temporary.string().c_str(), "wbx")) return FileHandle(file);
        if (errno != EEXIST) break;
    }
    FailWriting();
}

// Writes, flushes to the disk and closes; false on any failure.
bool WriteCompletely(FileHandle file, const std::string& bytes)
{
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    written = std::fflush(file.get()) == 0 && written;
#ifdef TRAMELO_HAVE_FSYNC
    written = fsync(fileno(file.get())) == 0 && written;
#endif
    return std::fclose(file.release()) == 0 && written;
}

}  // namespace

std::vector<std::string> SplitProgramText(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        if (end > start) lines.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string ProgramFileBytes(const std::vector<std::string>& lines)
{
    std::size_t size = 1;
    for (const std::string& line : lines) size += line.size() + 1;
    std::string bytes;
    bytes.reserve(size);
    for (const std::string& line : lines) {
        bytes += line;
        bytes += '\r';
    }
    bytes += '\r';
    return bytes;
}

std::vector<std::string> LoadProgramFile(const fs::path& path)
{
    // Only regular files: a folder cannot be read and a device or pipe may never end.
    std::error_code error;
    if (!fs::is_regular_file(path, error)) FailReading();
    FileHandle file(std::fopen(path.string().c_str(), "rb"));
    if (!file) FailReading();
    std::string bytes;
    char buffer[1 << 16];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, count);
    if (std::ferror(file.get())) FailReading();
    return SplitProgramText(bytes);
}

void SaveProgramFile(const fs::path& requested, const std::vector<std::string>& lines)
{
    // Saving through a symbolic link replaces the file it points to, not the link.
    std::error_code error;
    fs::path path = requested;
    if (fs::is_symlink(requested, error)) {
        const fs::path resolved = fs::weakly_canonical(requested, error);
        if (!error) path = resolved;
    }
    const std::string bytes = ProgramFileBytes(lines);
    fs::path temporary;
    FileHandle file = CreateTemporaryBeside(path, temporary);
    bool saved = WriteCompletely(std::move(file), bytes);
    if (saved) {
        // The new file keeps the permissions of the one it replaces.
        const fs::file_status old = fs::status(path, error);
        if (!error && fs::is_regular_file(old)) fs::permissions(temporary, old.permissions(), error);
        fs::rename(temporary, path, error);
        saved = !error;
    }
    if (!saved) {
        fs::remove(temporary, error);
        FailWriting();
    }
}

bool ReadProgramFile(const fs::path& path, std::vector<std::string>& lines)
{
    try {
        std::vector<std::string> read = LoadProgramFile(path);
        lines.insert(lines.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
        return true;
    } catch (const ProgramFileError&) {
        return false;
    }
}

bool WriteProgramFile(const fs::path& path, const std::vector<std::string>& lines)
{
    try {
        SaveProgramFile(path, lines);
        return true;
    } catch (const ProgramFileError&) {
        return false;
    }
}
