/*
 * Cuts blanks by moving an index inwards from either end and copying what is left; Trim runs
 * TrimRight first, then TrimLeft on its result, and empty or all-blank text gives an empty string.
 */
#include "suite/trim.h"

namespace suite {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string Trim(std::string_view text)
{
    return TrimLeft(TrimRight(text));
}

std::string TrimLeft(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    return std::string(text.substr(start));
}

std::string TrimRight(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    return std::string(text.substr(0, end));
}

}  // namespace suite
