#pragma once
// Program lines and their fields. Program lines are single-byte Windows ANSI text (code page
// 1252: Ñ is 0xD1, ñ is 0xF1) held in std::string byte for byte, without a line terminator.
// Every helper here works on bytes and never allocates more than a copy of its input, so a
// line of any length and content (NUL bytes included) is handled in linear time.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tramelo {

/// Fields separated by runs of the space character; leading and trailing spaces give no field.
/// Only the space separates: tabs and every other byte belong to the fields.
std::vector<std::string> SplitBySpaces(std::string_view text);

/// The first fields of a text split by spaces, without splitting the rest of it.
struct LeadingFields {
    std::vector<std::string_view> fields;  // at most the count asked for, views into the text
    std::string_view rest;                 // the text after the last field taken
    bool MoreFollow() const;               // rest holds at least one more field
};

/// Takes up to `count` fields from the start of `text` (space splitting).
LeadingFields TakeFields(std::string_view text, std::size_t count);

/// The fields of `text` joined by single spaces: runs collapse, ends lose their spaces.
std::string CollapseSpaces(std::string_view text);

/// Bar splitting: fields between "|" characters; an empty field between two bars or before a
/// first bar counts, a final bar adds no empty field.
std::vector<std::string> SplitByBars(std::string_view text);

/// Empty or made only of blank characters (suite::IsBlank: bytes at or above 0x80 never are).
bool IsBlank(std::string_view text);

/// The value of the leading decimal digits of a text (0 when it does not start with a digit);
/// saturates instead of overflowing. This is how sorting and type codes read numbers.
std::uint64_t LeadingNumberValue(std::string_view text);

/// The part of `text` from byte `position` on; empty when the position is past its end.
std::string TextFrom(std::string_view text, std::size_t position);

}  // namespace tramelo
