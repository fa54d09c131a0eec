/*
 * Measures UTF-8 text by walking it one character at a time. Both public functions share the same
 * loop: CharacterAt decodes the character at a byte offset, looks its code point up in the two
 * range tables and returns its bytes and columns, and the loop moves on by the bytes. Bytes that
 * form no sequence count as one byte and one column, so a step always advances and the loops end.
 */
#include "suite/terminal_width.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace suite {
namespace {

using Range = std::pair<char32_t, char32_t>;

// Combining marks and invisible format characters (zero-width space and joiners, direction
// marks and embeddings, word joiner, byte-order mark).
constexpr std::array<Range, 11> ZeroWidth = {{
    {0x0300, 0x036F},
    {0x0483, 0x0489},
    {0x0591, 0x05BD},
    {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF},
    {0x200B, 0x200F},
    {0x202A, 0x202E},
    {0x2060, 0x2064},
    {0x20D0, 0x20FF},
    {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F},
}};

// East Asian wide and full-width characters and the emoji blocks.
constexpr std::array<Range, 16> DoubleWidth = {{
    {0x1100, 0x115F},
    {0x2E80, 0x303E},
    {0x3041, 0x33FF},
    {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF},
    {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F},
    {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6},
    {0x1F300, 0x1F64F},
    {0x1F900, 0x1F9FF},
    {0x1FA70, 0x1FAFF},
    {0x20000, 0x2FFFD},
    {0x30000, 0x3FFFD},
}};

template <std::size_t N>
bool Within(const std::array<Range, N>& ranges, char32_t codePoint)
{
    return std::any_of(ranges.begin(), ranges.end(), [codePoint](const Range& range) {
        return codePoint >= range.first && codePoint <= range.second;
    });
}

struct Character {
    std::size_t bytes;
    std::size_t columns;
};

// The character that starts at `at`: how many bytes it has and how many columns it takes.
Character CharacterAt(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte alone gives the length. ASCII and stray continuation bytes (0x80 to 0xBF)
    // leave at the next test, which also keeps the loop below inside the text when a sequence is
    // cut short.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC0 || at + length > text.size())
        return {1, 1};
    // The mask keeps the lead byte's own bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E6 97 A5
    // gives 6, then 0x197, then 0x65E5, which is in DoubleWidth: 3 bytes, 2 columns.
    char32_t codePoint = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return {1, 1};
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (Within(ZeroWidth, codePoint))
        return {length, 0};
    return {length, Within(DoubleWidth, codePoint) ? 2u : 1u};
}

}  // namespace

std::size_t TerminalColumnsOf(std::string_view text)
{
    std::size_t columns = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Character character = CharacterAt(text, at);
        columns += character.columns;
        at += character.bytes;
    }
    return columns;
}

std::string FirstTerminalColumns(std::string_view text, std::size_t columns)
{
    std::size_t used = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const Character character = CharacterAt(text, at);
        // A zero-width character passes even when the columns are used up. With 3 columns, two
        // wide characters stop after the first, as 2 + 2 > 3.
        if (used + character.columns > columns)
            break;
        used += character.columns;
        at += character.bytes;
    }
    return std::string(text.substr(0, at));
}

}  // namespace suite
