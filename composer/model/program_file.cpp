/*
 * Converts between program lines and the bytes of a file, and turns system errors of reading and
 * writing into ProgramFileError with fixed texts. Splitting undoes joining for non-empty lines
 * without CR or LF, because the empty line that closes the file is dropped on reading.
 */
#include "composer/model/program_file.h"

#include "suite/atomic_file.h"
#include "suite/regular_file.h"

#include <string>

namespace tramelo {

namespace fs = std::filesystem;

std::vector<std::string> SplitProgramText(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        // In CR LF the line feed starts at its own end, so it gives no line of its own.
        if (end > start)
            lines.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string ProgramFileBytes(const std::vector<std::string>& lines)
{
    // Starts at 1 for the closing CR: "A1" and "B2" need 3 + 3 + 1 = 7 bytes.
    std::size_t size = 1;
    for (const std::string& line : lines)
        size += line.size() + 1;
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
    try {
        return SplitProgramText(suite::ReadRegularFile(path, MaxProgramFileBytes));
    } catch (const std::system_error& error) {
        // The size limit has its own text; every other system error reads as a plain read failure.
        if (error.code() == std::errc::file_too_large)
            throw ProgramFileError(std::string(FileTooLargeText));
        throw ProgramFileError(std::string(ReadFileErrorText));
    }
}

void SaveProgramFile(const fs::path& path, const std::vector<std::string>& lines)
{
    try {
        suite::WriteFileAtomically(path, ProgramFileBytes(lines));
    } catch (const std::system_error&) {
        throw ProgramFileError(std::string(WriteFileErrorText));
    }
}

}  // namespace tramelo
