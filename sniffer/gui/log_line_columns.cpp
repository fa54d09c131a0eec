/*
 * Walks a line character by character from its start, since UTF-8 characters vary in length and a
 * column cannot be computed from a byte directly. CharacterEnd sets the step for the column,
 * drawing and caret functions, so they agree on what one column is, even in malformed text. The
 * cost grows with the distance walked.
 */
#include "sniffer/gui/log_line_columns.h"

#include <cctype>

namespace vantel {

namespace {

bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

/// Where the character starting at `byte` ends: a lead byte and the continuation bytes after it.
std::size_t CharacterEnd(std::string_view line, std::size_t byte)
{
    // At least one byte is taken, so the loops built on this end even when a stray continuation
    // byte comes first; four is UTF-8's longest character.
    std::size_t end = byte + 1;
    while (end < line.size() && IsContinuation(line[end]) && end - byte < 4)
        ++end;
    return end;
}

bool IsWordByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up count as word bytes, so WordAround can step by single bytes without
    // stopping inside a multi-byte character.
    return byte >= 0x80 || std::isalnum(byte) != 0 || c == '.' || c == '_' || c == '-' || c == ':';
}

}  // namespace

std::size_t ColumnOfByte(std::string_view line, std::size_t byte)
{
    // Counts the characters that start before `byte`: in "aé b" the space is byte 3 and column 2.
    std::size_t column = 0;
    for (std::size_t at = 0; at < line.size() && at < byte; at = CharacterEnd(line, at))
        ++column;
    return column;
}

std::size_t ByteOfColumn(std::string_view line, std::size_t column)
{
    std::size_t at = 0;
    for (std::size_t counted = 0; at < line.size() && counted < column; ++counted)
        at = CharacterEnd(line, at);
    return at;
}

wxString ShownCharacters(std::string_view line)
{
    wxString shown;
    shown.reserve(line.size());
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t end = CharacterEnd(line, at);
        const auto lead = static_cast<unsigned char>(line[at]);
        if (lead < 0x20 || lead == 0x7F) {
            shown += '.';
        } else if (lead < 0x80) {
            shown += static_cast<char>(lead);
        } else {
            // Anything that does not decode to exactly one unit becomes one replacement character,
            // which keeps one column per step.
            const wxString decoded = wxString::FromUTF8(line.data() + at, end - at);
            shown += decoded.length() == 1 ? decoded : wxString(wxUniChar(0xFFFD));
        }
        at = end;
    }
    return shown;
}

std::size_t PreviousCharacterStart(std::string_view line, std::size_t byte)
{
    std::size_t at = 0;
    for (std::size_t next = 0; next < line.size() && next < byte; next = CharacterEnd(line, next))
        at = next;
    return at;
}

std::size_t NextCharacterStart(std::string_view line, std::size_t byte)
{
    // Asking for the start before `byte + 1` yields the character holding `byte` itself. In "aé
    // b", byte 1 gives start 1 and end 3.
    return byte >= line.size() ? line.size()
                               : CharacterEnd(line, PreviousCharacterStart(line, byte + 1));
}

std::pair<std::size_t, std::size_t> WordAround(std::string_view line, std::size_t byte)
{
    if (byte >= line.size())
        return {line.size(), line.size()};
    if (!IsWordByte(line[byte]))
        return {byte, NextCharacterStart(line, byte)};
    std::size_t begin = byte;
    while (begin > 0 && IsWordByte(line[begin - 1]))
        --begin;
    std::size_t end = byte;
    while (end < line.size() && IsWordByte(line[end]))
        ++end;
    return {begin, end};
}

}  // namespace vantel
