#pragma once
// ".hex" preset files: the raw bytes a listener answers with, no header and no hexadecimal
// text. Any regular file is therefore a valid preset; what is refused is what cannot be one.

#include "suite/error.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vantel {

/// A preset file that could not be read or written; what() is the user's text.
class HexPresetFileError : public suite::Error {
public:
    using suite::Error::Error;
};

/// The largest preset: it is held in the editor and sent whole to every connection or payload.
inline constexpr std::size_t MaxPresetBytes = 1024 * 1024;

/// The file's bytes. Refuses, with a message naming the file, anything that is not a regular
/// file (a folder; a pipe or device, whose reading could block or never end), a file larger
/// than MaxPresetBytes, and files that cannot be opened or read.
std::string ReadHexPresetFile(const std::string& path);

/// Writes the bytes as the whole file, created or replaced atomically: a failed save leaves the
/// previous file as it was.
void WriteHexPresetFile(const std::string& path, std::string_view bytes);

}  // namespace vantel
