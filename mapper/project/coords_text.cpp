/*
 * Writes four coordinates as text and reads them back. ParseCoords goes through the text once, and
 * each helper moves the shared index past what it has read, so their order decides which
 * characters count as number or separator.
 */
#include "mapper/project/coords_text.h"

#include "suite/trim.h"

#include <charconv>

namespace vistrel {
namespace {

using suite::IsBlank;

void SkipBlanks(std::string_view text, std::size_t& at)
{
    while (at < text.size() && IsBlank(text[at]))
        ++at;
}

bool ReadInteger(std::string_view text, std::size_t& at, std::int32_t& value)
{
    SkipBlanks(text, at);
    // std::from_chars accepts no plus. It is skipped only before a digit, so "+-5" still fails.
    if (at + 1 < text.size() && text[at] == '+' && text[at + 1] >= '0' && text[at + 1] <= '9')
        ++at;  // a leading plus reads as well
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc{})
        return false;
    at = static_cast<std::size_t>(end - text.data());
    return true;
}

bool ReadSeparator(std::string_view text, std::size_t& at)
{
    SkipBlanks(text, at);
    const std::size_t start = at;
    // The run ends only at a blank: in "1,2, 3" the separator is ",2," and the second integer is
    // 3.
    while (at < text.size() && !IsBlank(text[at]))
        ++at;
    return at > start;
}

}  // namespace

std::string FormatCoords(const Coords& coords)
{
    return std::to_string(coords[0]) + ", " + std::to_string(coords[1]) + ", " +
           std::to_string(coords[2]) + ", " + std::to_string(coords[3]);
}

std::optional<Coords> ParseCoords(std::string_view text)
{
    Coords coords{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < coords.size(); ++i) {
        if (i > 0 && !ReadSeparator(text, at))
            return std::nullopt;
        if (!ReadInteger(text, at, coords[i]))
            return std::nullopt;
    }
    return coords;
}

}  // namespace vistrel
