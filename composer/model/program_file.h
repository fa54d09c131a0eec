#pragma once
// The program file (.qirp): the program lines in file form, each followed by one carriage
// return (no line feed), then one more empty line, so the file ends with two carriage returns.
// Bytes are written exactly as held (Windows-1252), with no byte-order mark and no header.

#include "suite/error.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tramelo {

/// A program file that cannot be read or written; what() is the user's text.
class ProgramFileError : public suite::Error {
public:
    using suite::Error::Error;
};

inline constexpr std::string_view WriteFileErrorText = "Error escribiendo el archivo";
inline constexpr std::string_view ReadFileErrorText = "Error leyendo el archivo";
/// File dialog filter (description and pattern) and title, UTF-8.
inline constexpr std::string_view ProgramFileFilter = "Programas IR (*.qirp)|*.qirp";
inline constexpr std::string_view ProgramFileDialogTitle = "Seleccione el archivo";

/// Splits file bytes into lines at CR, LF or CR LF and drops empty lines. Nothing is trimmed;
/// any byte (NUL included) is kept.
std::vector<std::string> SplitProgramText(std::string_view bytes);

/// The file bytes of a program: every line followed by CR, then one more CR.
std::string ProgramFileBytes(const std::vector<std::string>& lines);

/// The largest program file read: a whole controller program is a few hundred kB, and a file
/// far larger (one endless line, millions of lines) would only fill the memory.
inline constexpr std::uintmax_t MaxProgramFileBytes = 16 * 1024 * 1024;
inline constexpr std::string_view FileTooLargeText =
    "Error leyendo el archivo: es demasiado grande para ser un programa (más de 16 MiB)";

/// Reads a program file into lines; throws ProgramFileError("Error leyendo el archivo") when
/// it cannot be opened or read, or is not a regular file (a folder, a device, a pipe), and
/// ProgramFileError(FileTooLargeText), before reading, when it is larger than
/// MaxProgramFileBytes.
std::vector<std::string> LoadProgramFile(const std::filesystem::path& path);

/// Writes a program file through a temporary file in the same folder that replaces the target
/// only once it is complete and flushed; on any failure the old file is untouched, the
/// temporary file is removed and ProgramFileError("Error escribiendo el archivo") is thrown.
/// The replaced file's permissions are kept; a symbolic link keeps pointing at the new file.
void SaveProgramFile(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace tramelo
