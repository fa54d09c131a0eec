#pragma once
// How wide UTF-8 text is on a terminal, so that a line redrawn in place can be kept to one row:
// a row that wraps cannot be redrawn with a carriage return. East Asian wide characters and
// emoji take two columns, combining marks and invisible format characters none, every other
// character one. The text is expected to be valid UTF-8 (as EscapeControlCharacters leaves
// it); a stray byte counts as one column.
#include <cstddef>
#include <string>
#include <string_view>

namespace suite {

/// The columns `text` takes on a terminal.
std::size_t TerminalColumnsOf(std::string_view text);

/// The longest start of `text` that takes at most `columns` columns, never cutting a UTF-8
/// sequence or a wide character, and keeping a combining mark with the character before it.
std::string FirstTerminalColumns(std::string_view text, std::size_t columns);

}  // namespace suite
