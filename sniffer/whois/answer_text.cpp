/*
 * Turns the raw bytes of a WhoIs answer into text fit for display and finds the links in it.
 * WhoisAnswerShownText picks one encoding for the whole answer, converts it line by line with
 * control characters masked, and breaks overlong lines last. FindAnswerLinks then scans that shown
 * text, not the raw answer, because masking and breaking change the positions. LinkAt searches its
 * result and relies on the links being in ascending order without overlap.
 */
#include "sniffer/whois/answer_text.h"

#include "sniffer/whois/whois_lookup.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace vantel {

namespace {

// True for the second and later bytes of a UTF-8 character, so counting the bytes for which it is
// false counts characters.
bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned int code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // 0xC0 and 0xC1 could only lead overlong two-byte forms, and leads above 0xF4 only code
        // points past U+10FFFF; they fall through to the rejection.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        // A character cut off at the end of the text is invalid. Since i is below the size, the
        // subtraction cannot wrap.
        if (text.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if (!IsContinuation(byte))
                return false;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
            code = (code << 6) | (byte & 0x3F);
        }
        // Overlong longer forms and surrogates pass the lead test and show only in the decoded
        // value: E0 80 80 gives 0, ED A0 80 gives 0xD800.
        if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) ||
            (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

bool IsControl(unsigned int code)
{
    return (code < 0x20 && code != '\t') || (code >= 0x7F && code <= 0x9F);
}

// Expects a line of valid UTF-8; the lookahead for C1 controls depends on it, and both of their
// bytes become a single dot.
void AppendUtf8Line(std::string& shown, std::string_view line)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        // The C1 controls are the only two-byte forms led by 0xC2 and followed by 0x80-0x9F.
        if (byte == 0xC2 && i + 1 < line.size() &&
            static_cast<unsigned char>(line[i + 1]) <= 0x9F) {
            shown += '.';
            ++i;
        } else if (byte < 0x80 && IsControl(byte)) {
            shown += '.';
        } else {
            shown += static_cast<char>(byte);
        }
    }
}

void AppendLatin1Line(std::string& shown, std::string_view line)
{
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsControl(byte)) {
            shown += '.';
        } else if (byte < 0x80) {
            shown += c;
        } else {
            // Latin-1 values equal their code points, so two bytes suffice: 0xE9 becomes C3 A9.
            shown += static_cast<char>(0xC0 | (byte >> 6));
            shown += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
}

// A text view lays a line out whole, in time that grows faster than the line: a megabyte on
// one line freezes it for minutes. Longer lines go on on the next, after their last blank.
constexpr std::size_t MaxShownLineCharacters = 1000;

// Expects UTF-8 and counts characters, not bytes. A break is only inserted, never put in place of
// a blank, so no text is lost.
std::string BreakLongLines(std::string text)
{
    std::string shown;
    shown.reserve(text.size() + text.size() / MaxShownLineCharacters + 1);
    std::size_t characters = 0;                  // in the line being written
    std::size_t afterBlank = std::string::npos;  // where the line may break
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        shown += c;
        if (c == '\n') {
            characters = 0;
            afterBlank = std::string::npos;
            continue;
        }
        if (!IsContinuation(static_cast<unsigned char>(c)))
            ++characters;
        if (c == ' ' || c == '\t')
            afterBlank = shown.size();
        // A break must wait for the last byte of a character, or it would split the character in
        // two.
        const bool endsACharacter =
            i + 1 == text.size() || !IsContinuation(static_cast<unsigned char>(text[i + 1]));
        // No break is made where the text or the line ends anyway, so a line of exactly 1,000
        // characters stays whole.
        if (characters < MaxShownLineCharacters || !endsACharacter || i + 1 == text.size() ||
            text[i + 1] == '\n')
            continue;
        if (afterBlank != std::string::npos && afterBlank < shown.size()) {
            // What follows the blank moves to the new line and has to be counted again. With the
            // last blank as character 990 of 1,000, ten characters carry over and the count
            // restarts at 10.
            shown.insert(afterBlank, 1, '\n');
            characters = 0;
            for (std::size_t k = afterBlank + 1; k < shown.size(); ++k)
                if (!IsContinuation(static_cast<unsigned char>(shown[k])))
                    ++characters;
        } else {
            shown += '\n';
            characters = 0;
        }
        // The remembered offset belongs to the line just finished; kept, it would put a second
        // break at the same place.
        afterBlank = std::string::npos;
    }
    return shown;
}

bool IsLinkCharacter(char c)
{
    return c > ' ' && c < 0x7F && c != '"' && c != '<' && c != '>';
}

// A link starts a word: "xhttp://" or "a.www.b" hold none, "(www.b)" does.
bool ContinuesAWord(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("._-@/:").find(c) != std::string_view::npos;
}

// The length of the scheme or "www." that starts a link at `text`, or 0.
std::size_t LinkStartLength(std::string_view text)
{
    static constexpr std::array<std::string_view, 5> starts = {"http://", "https://", "ftp://",
                                                               "mailto:", "www."};
    for (const std::string_view start : starts) {
        if (text.size() <= start.size())
            continue;
        const bool same = std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
            return a == std::tolower(static_cast<unsigned char>(b));
        });
        if (same)
            return start.size();
    }
    return 0;
}

}  // namespace

std::string WhoisAnswerShownText(std::string_view answer)
{
    const bool utf8 = IsValidUtf8(answer);
    std::string shown;
    shown.reserve(answer.size() + answer.size() / 8);
    bool first = true;
    for (const std::string& line : WhoisAnswerLines(answer)) {
        if (!first)
            shown += '\n';
        first = false;
        if (utf8)
            AppendUtf8Line(shown, line);
        else
            AppendLatin1Line(shown, line);
    }
    // Breaking comes after the conversion because it tells characters apart by their UTF-8 bytes.
    return BreakLongLines(std::move(shown));
}

std::vector<AnswerLink> FindAnswerLinks(std::string_view shownText)
{
    std::vector<AnswerLink> links;
    std::size_t characters = 0;  // characters before byte i
    std::size_t i = 0;
    while (i < shownText.size()) {
        const bool startsWord = i == 0 || !ContinuesAWord(shownText[i - 1]);
        const std::size_t start = startsWord ? LinkStartLength(shownText.substr(i)) : 0;
        if (start == 0) {
            if (!IsContinuation(static_cast<unsigned char>(shownText[i])))
                ++characters;
            ++i;
            continue;
        }
        std::size_t end = i + start;
        while (end < shownText.size() && IsLinkCharacter(shownText[end]))
            ++end;
        // The whole run is passed over either way, so every byte is looked at a bounded number
        // of times.
        const std::size_t runEnd = end;
        while (end > i + start &&
               std::string_view(".,;:)]'").find(shownText[end - 1]) != std::string_view::npos)
            --end;
        if (end > i + start)
            links.push_back({characters, characters + (end - i)});
        characters += runEnd - i;  // ASCII only: one byte a character
        i = runEnd;
    }
    return links;
}

// The candidate is the last link beginning at or before the position. With links {4, 10} and {15,
// 20}, position 12 finds the first, but 12 is not below 10, so the result is null.
const AnswerLink* LinkAt(const std::vector<AnswerLink>& links, std::size_t position)
{
    const auto after = std::upper_bound(
        links.begin(), links.end(), position,
        [](std::size_t value, const AnswerLink& link) { return value < link.begin; });
    if (after == links.begin())
        return nullptr;
    const AnswerLink& link = *std::prev(after);
    return position < link.end ? &link : nullptr;
}

}  // namespace vantel
