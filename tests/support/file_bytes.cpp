/*
 * Reads and writes whole files in binary mode; a failed read gives an empty or shorter string,
 * while a failed write throws.
 */
#include "tests/support/file_bytes.h"

#include <fstream>
#include <stdexcept>

namespace suite::test {

std::string ReadFileBytes(const std::filesystem::path& file)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::ifstream in(file, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Keeps what was really read: nothing when the open failed, less when the file shrank
    // meanwhile.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late error still reaches the check below.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace suite::test
