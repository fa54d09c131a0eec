/*
 * Copies out the span between a text's outermost non-blank characters.
 */
#include "trim.h"

namespace vistrel {

std::string Trim(std::string_view text)
{
    constexpr std::string_view blanks = " \f\n\r\t\v";
    const auto first = text.find_first_not_of(blanks);
    // Empty or all-blank text ends here, so the search below always finds a character.
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace vistrel
