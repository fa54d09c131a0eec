/*
 * Turns one raw command line into a slot name and its bytes: the first byte is dropped, the rest
 * must be exactly two fields, and the second is read as pairs of hexadecimal digits. Syntax is
 * checked before length, and each failure throws its own text.
 */
#include "composer/model/raw_record.h"

#include "composer/model/program_line.h"
#include "composer/model/text_encoding.h"
#include "suite/hex_digits.h"

namespace tramelo {

namespace {

// Reads a pair the way "%x" would: leading hexadecimal digits only, 0 when there are none.
unsigned char ReadHexPair(char high, char low)
{
    const int first = suite::HexDigitValue(high);
    // "7F" gives 7 * 16 + 15 = 127, "4G" gives 4 and "G4" gives 0.
    if (first < 0)
        return 0;
    const int second = suite::HexDigitValue(low);
    if (second < 0)
        return static_cast<unsigned char>(first);
    return static_cast<unsigned char>(first * 16 + second);
}

}  // namespace

RawRecord RawRecordToBytes(const std::string& line)
{
    // The kind letter is skipped without being looked at, so the caller must pass a raw line.
    const std::string_view text =
        line.empty() ? std::string_view() : std::string_view(line).substr(1);
    // Asks for three fields so that a surplus one shows up as a wrong count.
    const LeadingFields taken = TakeFields(text, 3);
    if (taken.fields.size() != 2)
        throw RawRecordError("error de sintaxis en crudo " + QuoteLineForMessage(line));
    const std::string_view hex = taken.fields[1];
    // Also guarantees an even number of digits, so hex[i + 1] below stays in range.
    if (hex.size() != RawRecordSize * 2)
        throw RawRecordError("error en longitud de crudo serializado");

    RawRecord record{std::string(taken.fields[0]), {}};
    record.bytes.reserve(RawRecordSize);
    for (std::size_t i = 0; i < hex.size(); i += 2)
        record.bytes.push_back(ReadHexPair(hex[i], hex[i + 1]));
    return record;
}

}  // namespace tramelo
