#pragma once
// How one line of the log's UTF-8 text maps to the columns of the fixed-pitch view: each
// character is one column; bytes that are not valid UTF-8 show as U+FFFD and control
// characters as '.', so the text shown never differs in width from the columns counted.

#include <wx/string.h>

#include <cstddef>
#include <string_view>
#include <utility>

namespace vantel {

/// The column at which the character holding `byte` starts (the line's length past its end).
std::size_t ColumnOfByte(std::string_view line, std::size_t byte);
/// The byte at which `column` starts, or the line's length past its last character.
std::size_t ByteOfColumn(std::string_view line, std::size_t column);
/// One character per column, ready to draw.
wxString ShownCharacters(std::string_view line);
std::size_t PreviousCharacterStart(std::string_view line, std::size_t byte);
std::size_t NextCharacterStart(std::string_view line, std::size_t byte);
/// The word at `byte` as a double click selects it: letters, digits and "._-:" (an address or
/// host name is one word), else the single character there. [begin, end) in bytes.
std::pair<std::size_t, std::size_t> WordAround(std::string_view line, std::size_t byte);

}  // namespace vantel
