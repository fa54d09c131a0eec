#pragma once
// What every fuzz target needs around the code it fuzzes: a failed invariant that libFuzzer
// reports as a crash, and scratch files of this process that no run leaves behind.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}

/// A folder of this process's own, removed when the fuzzer ends.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix)
        : path_(std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// A file of this process in memory-backed storage when the system has it (every save is
/// flushed to the disk), named `prefix`-pid-`role``extension`.
inline std::filesystem::path ScratchFile(const std::string& prefix, const char* role,
                                         const char* extension)
{
    static const std::filesystem::path base = [] {
        std::error_code error;
        return std::filesystem::is_directory("/dev/shm", error)
                   ? std::filesystem::path("/dev/shm")
                   : std::filesystem::temp_directory_path();
    }();
    return base / (prefix + std::to_string(::getpid()) + "-" + role + extension);
}

/// Removes its file when the input has been handled.
struct RemovedAtEnd {
    std::filesystem::path path;
    ~RemovedAtEnd()
    {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};
