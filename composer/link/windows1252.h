#pragma once
// Program lines are Windows-1252 bytes; what the user reads is UTF-8.

#include <string>
#include <string_view>

/// Converts Windows-1252 bytes to UTF-8 (bytes without a character of their own in the code
/// page keep their code point, as Windows does).
std::string Windows1252ToUtf8(std::string_view text);
