/*
 * Walks the text once, jumping from the end of one field to the start of the next; tabs stay
 * inside fields, and blank text gives an empty vector.
 */
#include "program_line.h"

std::vector<std::string> SplitBySpaces(std::string_view text)
{
    std::vector<std::string> fields;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', position);
        if (start == std::string_view::npos) break;
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        fields.emplace_back(text.substr(start, end - start));
        position = end;
    }
    return fields;
}
