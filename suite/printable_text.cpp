#include "suite/printable_text.h"

#include <cstddef>

namespace suite {
namespace {

void AppendEscaped(std::string& out, unsigned char byte)
{
    static constexpr char Hex[] = "0123456789abcdef";
    out += "\\x";
    out += Hex[byte >> 4];
    out += Hex[byte & 0x0f];
}

// Length of the valid UTF-8 sequence starting at `at`, or 0 when the bytes there are not one
// (overlong forms, surrogates and code points past U+10FFFF are not valid).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(text[at + i]);
    };
    const auto continuation = [&](std::size_t i) {
        return at + i < text.size() && (byte(i) & 0xc0) == 0x80;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xc2 && lead <= 0xdf)
        return continuation(1) ? 2 : 0;
    if (lead >= 0xe0 && lead <= 0xef) {
        if (!continuation(1) || !continuation(2))
            return 0;
        if (lead == 0xe0 && byte(1) < 0xa0)
            return 0;  // overlong
        if (lead == 0xed && byte(1) >= 0xa0)
            return 0;  // surrogate
        return 3;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        if (!continuation(1) || !continuation(2) || !continuation(3))
            return 0;
        if (lead == 0xf0 && byte(1) < 0x90)
            return 0;  // overlong
        if (lead == 0xf4 && byte(1) >= 0x90)
            return 0;  // past U+10FFFF
        return 4;
    }
    return 0;
}

}  // namespace

std::string EscapeControlCharacters(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = Utf8SequenceLength(text, at);
        const bool c0OrDelete = lead < 0x20 || lead == 0x7f;
        const bool c1 =
            length == 2 && lead == 0xc2 && static_cast<unsigned char>(text[at + 1]) < 0xa0;
        if (length == 0 || c0OrDelete || c1) {
            // Escape one byte only: what follows an invalid byte may still be valid text.
            const std::size_t escaped = c1 ? 2 : 1;
            for (std::size_t i = 0; i < escaped; ++i)
                AppendEscaped(out, static_cast<unsigned char>(text[at + i]));
            at += escaped;
            continue;
        }
        out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

}  // namespace suite
