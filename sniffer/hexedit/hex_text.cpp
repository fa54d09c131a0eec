/*
 * Converts between raw bytes and hexadecimal text, strictly when writing and leniently when
 * reading.
 */
#include "sniffer/hexedit/hex_text.h"

#include "suite/hex_digits.h"

namespace vantel {

std::string HexTextOfBytes(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 3);
    for (const char byte : bytes) {
        if (!text.empty())
            text += ' ';
        // A plain char may be signed, and a byte such as E9 would then give a negative index into
        // the digits.
        const auto value = static_cast<unsigned char>(byte);
        text += digits[value >> 4];
        text += digits[value & 0x0F];
    }
    return text;
}

std::string BytesOfHexText(std::string_view text)
{
    std::string digits;
    for (const char character : text)
        if (suite::HexDigitValue(character) >= 0)
            digits += character;
    // An even count keeps digits[i + 1] in range below: "ABC" becomes "0ABC" and gives 0A BC.
    if (digits.size() % 2 != 0)
        digits.insert(digits.begin(), '0');
    std::string bytes;
    bytes.reserve(digits.size() / 2);
    for (std::size_t i = 0; i < digits.size(); i += 2)
        bytes += static_cast<char>(suite::HexDigitValue(digits[i]) * 16 +
                                   suite::HexDigitValue(digits[i + 1]));
    return bytes;
}

}  // namespace vantel
