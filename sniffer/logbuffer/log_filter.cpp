#include "sniffer/logbuffer/log_filter.h"

namespace vantel {

namespace {

constexpr std::size_t DumpField = 69;       // a dump row: offset digits, then this many characters
constexpr std::size_t DumpCharacters = 53;  // where the field's character column starts
constexpr std::size_t RowBytes = 16;

unsigned char Fold(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// A dump row is its offset in upper-case hexadecimal, then the 69-character field whose first
// three characters are blank. No other line of the log has that shape: header lines start with
// an address, a bracket or a word, and hold other characters before any three blanks.
bool IsDumpRow(std::string_view line, std::size_t& digits)
{
    if (line.size() <= DumpField)
        return false;
    digits = line.size() - DumpField;
    for (std::size_t i = 0; i < digits; ++i)
        if (!IsHexDigit(line[i]))
            return false;
    return line.substr(digits, 3) == "   ";
}

}  // namespace

LogFilter::LogFilter(std::string_view text)
{
    for (char c : text)
        if (c != '\n' && c != '\r')
            text_.push_back(c);
    for (char c : text_)
        folded_.push_back(static_cast<char>(Fold(c)));
    // Horspool: on a mismatch the window moves by how far the byte under its last place stands
    // from the end of the text (either case of a letter alike).
    skip_.fill(folded_.size());
    for (std::size_t i = 0; i + 1 < folded_.size(); ++i) {
        const auto byte = static_cast<unsigned char>(folded_[i]);
        skip_[byte] = folded_.size() - 1 - i;
        if (byte >= 'a' && byte <= 'z')
            skip_[byte - ('a' - 'A')] = folded_.size() - 1 - i;
    }
}

bool LogFilter::Holds(std::string_view text) const
{
    const std::size_t length = folded_.size();
    if (length == 0)
        return true;
    if (text.size() < length)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const auto* wanted = reinterpret_cast<const unsigned char*>(folded_.data());
    for (std::size_t at = 0; at + length <= text.size();) {
        const unsigned char last = bytes[at + length - 1];
        if (Fold(static_cast<char>(last)) == wanted[length - 1]) {
            std::size_t i = 0;
            while (i + 1 < length && Fold(static_cast<char>(bytes[at + i])) == wanted[i])
                ++i;
            if (i + 1 == length)
                return true;
        }
        at += skip_[last];
    }
    return false;
}

std::string LogFilter::DumpText(std::string_view event)
{
    std::string joined;
    bool inRun = false;
    for (std::size_t start = 0; start < event.size();) {
        std::size_t end = event.find('\n', start);
        if (end == std::string_view::npos)
            end = event.size();
        const std::string_view line = event.substr(start, end - start);
        std::size_t digits = 0;
        if (IsDumpRow(line, digits)) {
            // Missing bytes of a short last row leave their hex places blank.
            std::size_t count = 0;
            while (count < RowBytes && line[digits + 3 + 3 * count] != ' ')
                ++count;
            joined.append(line.substr(digits + DumpCharacters, count));
            inRun = true;
        } else if (inRun) {
            joined.push_back('\n');
            inRun = false;
        }
        start = end + 1;
    }
    return joined;
}

bool LogFilter::Matches(std::string_view event) const
{
    if (Holds(event))
        return true;
    // A single character would have been found in its row already.
    if (folded_.size() < 2)
        return false;
    const std::string payload = DumpText(event);
    return !payload.empty() && Holds(payload);
}

}  // namespace vantel
