/*
 * Reads and writes presets through the suite's file helpers and turns their std::system_error
 * failures into HexPresetFileError texts that name the path.
 */
#include "sniffer/hexedit/hex_preset_file.h"

#include "suite/atomic_file.h"
#include "suite/regular_file.h"

#include <system_error>

namespace vantel {

namespace {

std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

std::string TooLargeText(const std::string& path)
{
    return Quoted(path) + " is too large for a preset (at most " + std::to_string(MaxPresetBytes) +
           " bytes).";
}

}  // namespace

std::string ReadHexPresetFile(const std::string& path)
{
    try {
        return suite::ReadRegularFile(path, MaxPresetBytes);
    } catch (const std::system_error& error) {
        // The two special cases must come before the general throw below, which would otherwise
        // give them the system's own wording.
        if (error.code() == suite::FileProblem::NotRegularFile)
            throw HexPresetFileError(Quoted(path) + " is not a file.");
        if (error.code() == std::errc::file_too_large)
            throw HexPresetFileError(TooLargeText(path));
        throw HexPresetFileError("Cannot open the file " + Quoted(path) + ": " +
                                 error.code().message() + ".");
    }
}

void WriteHexPresetFile(const std::string& path, std::string_view bytes)
{
    try {
        suite::WriteFileAtomically(path, bytes);
    } catch (const std::system_error& error) {
        // Only std::system_error is reworded here; another exception, such as std::bad_alloc,
        // reaches the caller unchanged.
        throw HexPresetFileError("Cannot save the file " + Quoted(path) + ": " +
                                 error.code().message() + ".");
    }
}

}  // namespace vantel
