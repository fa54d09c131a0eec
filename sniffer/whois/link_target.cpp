#include "sniffer/whois/link_target.h"

#include <algorithm>
#include <cctype>

namespace vantel {

namespace {
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}
}  // namespace

std::string LinkTarget(std::string_view link)
{
    // A link in running text may carry the sentence's punctuation; none of it is part of it.
    while (!link.empty() &&
           std::string_view(".,;:)]>\"'").find(link.back()) != std::string_view::npos)
        link.remove_suffix(1);
    // Blanks or line breaks inside mean this is not one address.
    if (link.empty() || link.find_first_of(" \t\r\n") != std::string_view::npos)
        return {};
    // A scheme with nothing after it is refused too.
    for (const std::string_view scheme : {"http://", "https://", "ftp://", "mailto:"})
        if (StartsWithIgnoringCase(link, scheme) && link.size() > scheme.size())
            return std::string(link);
    if (StartsWithIgnoringCase(link, "www.") && link.size() > 4)
        return "http://" + std::string(link);
    return {};
}

}  // namespace vantel
