#pragma once
// Splitting of program lines into fields. Program lines are single-byte Windows ANSI text
// (Ñ is 0xD1, ñ is 0xF1) held in std::string byte for byte.

#include <string>
#include <string_view>
#include <vector>

/// Fields separated by runs of the space character; leading and trailing spaces give no field.
std::vector<std::string> SplitBySpaces(std::string_view text);
