#include "sniffer/whois/whois_lookup.h"

#include <algorithm>

namespace vantel {

namespace {

bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

// "[2001:db8::1]", as a log line writes an IPv6 address before its port, names the address
// inside: neither a WhoIs server nor the name service takes the brackets.
std::string WithoutAddressBrackets(std::string text)
{
    if (text.size() > 2 && text.front() == '[' && text.back() == ']' &&
        text.find(':') != std::string::npos)
        return text.substr(1, text.size() - 2);
    return text;
}

}  // namespace

std::string TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

std::string WhoisHostFromService(std::string_view serviceText)
{
    const std::size_t open = serviceText.find('(');
    if (open == std::string_view::npos)
        return TrimBlanks(serviceText);
    // The host ends at the first ")" of the whole text; one standing before the "(" leaves none.
    const std::size_t close = serviceText.find(')');
    if (close == std::string_view::npos || close < open)
        return {};
    return TrimBlanks(serviceText.substr(open + 1, close - open - 1));
}

WhoisRequest PrepareWhoisLookup(std::string_view targetText, std::string_view serviceText)
{
    WhoisRequest request{
        WithoutAddressBrackets(TrimBlanks(targetText)), TrimBlanks(serviceText), {}};
    request.host = WithoutAddressBrackets(WhoisHostFromService(request.service));
    if (request.target.empty())
        throw WhoisInputError(WhoisInputError::Field::Target, "Enter IP or Domain Name.");
    // The target goes to the server as one query line: a line break inside would send a
    // second query, other control characters are in no address or domain name.
    const bool control = std::any_of(request.target.begin(), request.target.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    if (control)
        throw WhoisInputError(
            WhoisInputError::Field::Target,
            "The IP or Domain Name may not contain line breaks or other control characters.");
    if (request.host.empty())
        throw WhoisInputError(WhoisInputError::Field::Service, "Select or enter WhoIs server.");
    return request;
}

std::vector<std::string> WhoisAnswerLines(std::string_view answer)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < answer.size()) {
        const std::size_t end = answer.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(answer.substr(start));
            break;
        }
        lines.emplace_back(answer.substr(start, end - start));
        start = end + 1;
        if (answer[end] == '\r' && start < answer.size() && answer[start] == '\n')
            ++start;
    }
    return lines;
}

}  // namespace vantel
