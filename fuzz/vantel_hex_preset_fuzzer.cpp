// Any bytes as a ".hex" preset file: read, saved under another name, read again. A preset is
// raw bytes, so every regular file up to the size bound must come back byte for byte, and a
// larger one must be refused with the reader's own error.
#include "hex_preset_file.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void Require(bool condition)
{
    if (!condition) std::abort();
}

// A file of this process in memory-backed storage when the system has it (every save is
// flushed to the disk), removed again after each input so no run leaves anything behind.
std::filesystem::path ScratchFile(const char* role)
{
    static const std::filesystem::path base = [] {
        std::error_code error;
        return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                                : std::filesystem::temp_directory_path();
    }();
    return base / ("vantel-hex-fuzz-" + std::to_string(::getpid()) + "-" + role + ".hex");
}

struct RemovedAtEnd {
    std::filesystem::path path;
    ~RemovedAtEnd()
    {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const RemovedAtEnd inputFile{ScratchFile("input")};
    const RemovedAtEnd savedFile{ScratchFile("saved")};
    const std::string input = inputFile.path.string();
    const std::string saved = savedFile.path.string();
    {
        std::FILE* file = std::fopen(input.c_str(), "wb");
        Require(file != nullptr);
        Require(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
        Require(std::fclose(file) == 0);
    }

    std::string read;
    try {
        read = ReadHexPresetFile(input);
    } catch (const HexFileError&) {
        Require(size > MaxPresetBytes);
        return 0;
    }
    Require(read == bytes);
    WriteHexPresetFile(saved, read);
    Require(ReadHexPresetFile(saved) == bytes);
    return 0;
}
