#pragma once
// Conversions between the two encodings Tramelo's model uses:
//   - program data (cells, labels, program lines, file bytes) is Windows-1252, one byte per
//     character, exactly as the controller and the .qirp file hold it (Ñ 0xD1, ñ 0xF1);
//   - texts for the user's eyes (titles, column headers, messages, what() of exceptions)
//     are UTF-8, as the source files are.
// The windows convert cells with these helpers when they show or accept them.

#include <cstddef>
#include <string>
#include <string_view>

namespace tramelo {

/// Every byte becomes its Windows-1252 character in UTF-8. The five bytes that code page
/// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same
/// number, as Windows does, so every byte string survives a round trip.
std::string Windows1252ToUtf8(std::string_view bytes);

/// Every character of a UTF-8 text becomes its Windows-1252 byte; a character that code page
/// cannot hold, and every byte of malformed UTF-8, becomes "?".
std::string Utf8ToWindows1252(std::string_view text);

/// Lines quoted in messages are shown whole up to this many bytes (a whole raw record fits).
inline constexpr std::size_t QuotedLineLimit = 4096;

/// A program line as it appears inside a user message: in UTF-8, and when longer than
/// QuotedLineLimit bytes cut there and followed by "...", so that a huge line in a damaged
/// file gives a readable message box instead of one of many megabytes.
std::string QuoteLineForMessage(std::string_view line);

}  // namespace tramelo
