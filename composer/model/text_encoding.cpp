/*
 * Converts between the Windows-1252 bytes of program lines and the UTF-8 of user texts. Both
 * directions share one table for the bytes 0x80 to 0x9F, read by index one way and searched the
 * other, so every byte survives a trip to UTF-8 and back. Neither direction fails: what cannot be
 * represented or decoded becomes "?".
 */
#include "composer/model/text_encoding.h"

#include <array>
#include <cstdint>

namespace tramelo {

namespace {

// Characters of the bytes 0x80 to 0x9F; above them Windows-1252 equals Latin-1.
constexpr std::array<char32_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes at most three bytes, enough for every character of Windows-1252. Ñ (0xD1) becomes C3 91
// and the euro sign (0x20AC) becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

char ToWindows1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // The position in the table gives the byte: the euro sign is at 0, so it becomes 0x80. Bytes
    // without a character stand in the table as themselves and are found here too.
    for (std::size_t i = 0; i < HighControlRange.size(); ++i)
        if (HighControlRange[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    // Only a first guess, as bytes from 0x80 up grow to two or three.
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x80)
            out.push_back(byte);
        else if (value < 0xA0)
            AppendUtf8(out, HighControlRange[value - 0x80]);
        else
            AppendUtf8(out, value);
    }
    return out;
}

std::string Utf8ToWindows1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Stays 0 for a byte that cannot start a character, such as a stray continuation byte, and
        // so marks it invalid.
        std::size_t length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07;
        }
        // Checks that the whole sequence fits before its bytes are read, so a text cut inside a
        // character is malformed and not read past its end.
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                valid = false;
            else
                c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms are malformed: each length has its smallest character.
        constexpr std::array<char32_t, 5> Smallest = {0, 0, 0x80, 0x800, 0x10000};
        // C0 AF would decode to 0x2F, below the 0x80 that two bytes must reach, so it is refused.
        if (valid && length > 1 && c < Smallest[length])
            valid = false;
        if (!valid) {
            out.push_back('?');
            // Moves on by one byte, not by the claimed length, so a good character right after a
            // broken lead byte is kept. A well-formed character outside Windows-1252 gives a
            // single "?" instead.
            ++i;
            continue;
        }
        out.push_back(ToWindows1252(c));
        i += length;
    }
    return out;
}

std::string QuoteLineForMessage(std::string_view line)
{
    // The limit counts bytes of the line before conversion; one byte is one character there, so
    // the cut never splits a character, though the UTF-8 result may be longer.
    if (line.size() <= QuotedLineLimit)
        return Windows1252ToUtf8(line);
    return Windows1252ToUtf8(line.substr(0, QuotedLineLimit)) + "...";
}

}  // namespace tramelo
