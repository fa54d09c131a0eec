// Any bytes as a ".hex" preset file: read, saved under another name, read again. A preset is
// raw bytes, so every regular file up to the size bound must come back byte for byte, and a
// larger one must be refused with the reader's own error.
#include "fuzz/fuzz_scratch.h"
#include "sniffer/hexedit/hex_preset_file.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace vantel;

namespace {}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const RemovedAtEnd inputFile{ScratchFile("vantel-hex-fuzz-", "input", ".hex")};
    const RemovedAtEnd savedFile{ScratchFile("vantel-hex-fuzz-", "saved", ".hex")};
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
    } catch (const HexPresetFileError&) {
        Require(size > MaxPresetBytes);
        return 0;
    }
    Require(read == bytes);
    WriteHexPresetFile(saved, read);
    Require(ReadHexPresetFile(saved) == bytes);
    return 0;
}
