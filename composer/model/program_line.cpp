/*
 * Splits, joins and reads program lines byte by byte. The space-based helpers share one scanner,
 * ForEachSpaceField, which hands each field to a callback as a view and stops when told;
 * SplitBySpaces and CollapseSpaces take everything, TakeFields stops early and keeps the rest.
 * Bars are split separately because empty fields count there.
 */
#include "composer/model/program_line.h"

#include "suite/trim.h"

#include <limits>

namespace tramelo {

namespace {

// Calls `take` with each space-separated field from `position` on, until it returns false;
// returns the position after the last field taken (or the end of the text).
template <typename Take>
std::size_t ForEachSpaceField(std::string_view text, std::size_t position, Take take)
{
    while (position < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', position);
        if (start == std::string_view::npos)
            return text.size();
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        const bool more = take(text.substr(start, end - start));
        // Stops on the space after the field, not past it, so the rest handed out by TakeFields
        // keeps its leading spaces.
        position = end;
        if (!more)
            break;
    }
    return position;
}

}  // namespace

std::vector<std::string> SplitBySpaces(std::string_view text)
{
    std::vector<std::string> fields;
    ForEachSpaceField(text, 0, [&](std::string_view field) {
        fields.emplace_back(field);
        return true;
    });
    return fields;
}

bool LeadingFields::MoreFollow() const
{
    return rest.find_first_not_of(' ') != std::string_view::npos;
}

// The views point into the caller's text, which must outlive the result. From "A 12  x" with count
// 2 come "A" and "12", and the rest is "  x".
LeadingFields TakeFields(std::string_view text, std::size_t count)
{
    LeadingFields taken;
    std::size_t position = 0;
    // The callback stores a field before it tests the count, so a count of 0 must not reach it.
    if (count > 0) {
        position = ForEachSpaceField(text, 0, [&](std::string_view field) {
            taken.fields.push_back(field);
            return taken.fields.size() < count;
        });
    }
    taken.rest = text.substr(position);
    return taken;
}

std::string CollapseSpaces(std::string_view text)
{
    std::string joined;
    joined.reserve(text.size());
    ForEachSpaceField(text, 0, [&](std::string_view field) {
        // Fields are never empty, so an empty result means this is the first field.
        if (!joined.empty())
            joined.push_back(' ');
        joined.append(field);
        return true;
    });
    return joined;
}

std::vector<std::string> SplitByBars(std::string_view text)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    // "|a||b|" gives "", "a", "", "b": after the last bar start equals the size and the loop ends.
    // An empty text gives no fields.
    while (start < text.size()) {
        std::size_t bar = text.find('|', start);
        if (bar == std::string_view::npos)
            bar = text.size();
        fields.emplace_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    return fields;
}

bool IsBlank(std::string_view text)
{
    for (const char c : text)
        if (!suite::IsBlank(c))
            return false;
    return true;
}

std::uint64_t LeadingNumberValue(std::string_view text)
{
    constexpr std::uint64_t limit = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, so nothing wraps. At 1844674407370955161 a digit 5 still fits
        // exactly, while a 6 gives the limit, and further digits keep it there.
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    return value;
}

std::string TextFrom(std::string_view text, std::size_t position)
{
    // substr throws when the position is past the end, hence the test first.
    return position < text.size() ? std::string(text.substr(position)) : std::string();
}

}  // namespace tramelo
