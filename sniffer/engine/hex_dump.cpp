#include "sniffer/engine/hex_dump.h"

namespace vantel {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";
constexpr std::size_t RowBytes = 16;
constexpr std::size_t FieldWidth = 69;
constexpr std::size_t CharacterColumn = 53;

std::string Offset(std::size_t offset, int digits)
{
    std::string text;
    do {
        text.insert(text.begin(), HexDigits[offset & 0x0F]);
        offset >>= 4;
    } while (offset != 0);
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return text;
}

}  // namespace

int DumpOffsetDigits(int bufferSize)
{
    int digits = 1;
    for (unsigned value = bufferSize > 0 ? static_cast<unsigned>(bufferSize) : 0u; value >= 16;
         value >>= 4)
        ++digits;
    return digits;
}

void AppendDump(std::vector<std::string>& lines, std::string_view bytes, int bufferSize)
{
    const int digits = DumpOffsetDigits(bufferSize);
    for (std::size_t start = 0; start < bytes.size(); start += RowBytes) {
        std::string field(FieldWidth, ' ');
        const std::size_t count = std::min(RowBytes, bytes.size() - start);
        for (std::size_t k = 0; k < count; ++k) {
            const auto byte = static_cast<unsigned char>(bytes[start + k]);
            field[3 + 3 * k] = HexDigits[byte >> 4];
            field[4 + 3 * k] = HexDigits[byte & 0x0F];
            // DEL is a control character like those below 32: a raw one would reach a terminal
            // or a saved file as is, while the screen and the printout show it as '.'.
            field[CharacterColumn + k] = byte >= 32 && byte < 127 ? static_cast<char>(byte) : '.';
        }
        lines.push_back(Offset(start, digits) + field);
    }
}

}  // namespace vantel
