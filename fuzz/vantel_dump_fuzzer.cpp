// Any payload with any buffer size as Vantel's hex/text dump. The rows must read back to exactly
// the payload: an offset of the buffer size's width, sixteen bytes per row in hex, and a
// character column that shows each byte (a dot for what cannot be shown) at a fixed place.
#include "sniffer/engine/hex_dump.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

using namespace vantel;

namespace {

constexpr std::size_t RowBytes = 16;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    std::abort();  // only upper-case hex digits are written
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(std::int32_t))
        return 0;
    std::int32_t bufferSize = 0;
    std::memcpy(&bufferSize, data, sizeof bufferSize);
    const std::string_view payload(reinterpret_cast<const char*>(data) + sizeof bufferSize,
                                   size - sizeof bufferSize);

    const int digits = DumpOffsetDigits(bufferSize);
    Require(digits >= 1 && digits <= 8);
    std::vector<std::string> rows;
    AppendDump(rows, payload, bufferSize);
    Require(rows.size() == (payload.size() + RowBytes - 1) / RowBytes);

    std::string readBack;
    std::size_t offsetWidth = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string& row = rows[r];
        // The offset is at least `digits` wide; all rows of one dump have the same layout
        // unless a payload outgrows its buffer size.
        std::size_t width = 0;
        while (width < row.size() && row[width] != ' ')
            ++width;
        Require(width >= static_cast<std::size_t>(digits));
        std::size_t offset = 0;
        for (std::size_t i = 0; i < width; ++i)
            offset = offset * 16 + static_cast<std::size_t>(HexValue(row[i]));
        Require(offset == r * RowBytes);
        if (r == 0)
            offsetWidth = width;
        Require(row.size() == width + 69);
        if (width == offsetWidth)
            Require(row.size() == rows[0].size());

        const std::string_view field = std::string_view(row).substr(width);
        const std::size_t count = std::min(RowBytes, payload.size() - r * RowBytes);
        for (std::size_t k = 0; k < RowBytes; ++k) {
            const std::size_t hex = 3 + 3 * k;
            if (k >= count) {
                Require(field[hex] == ' ' && field[hex + 1] == ' ' && field[53 + k] == ' ');
                continue;
            }
            Require(field[hex - 1] == ' ');
            const auto byte =
                static_cast<unsigned char>(HexValue(field[hex]) * 16 + HexValue(field[hex + 1]));
            const char shown = field[53 + k];
            Require(shown == (byte >= 32 && byte <= 126 ? static_cast<char>(byte) : '.'));
            readBack += static_cast<char>(byte);
        }
    }
    Require(readBack == payload);
    return 0;
}
