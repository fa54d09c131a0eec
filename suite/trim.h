#pragma once
// Trimming of the six ASCII blanks (space, tab, line feed, vertical tab, form feed, carriage
// return). Bytes above 0x7F are never blanks: they are parts of UTF-8 characters or of the
// Windows-1252 text the controller uses, where 0xA0 is a character of its own.

#include <string>
#include <string_view>

namespace suite {

bool IsBlank(char c);
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

}  // namespace suite
