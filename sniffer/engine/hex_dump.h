#pragma once
// The hex/text dump of a payload in the capture log: rows of 16 bytes, an offset whose width
// follows the buffer size, the hex digits and a character column that always starts at the
// same place. The character column shows bytes 32 to 126 as themselves and every other byte
// as '.', as the log on screen and its printout do.

#include <string>
#include <string_view>
#include <vector>

namespace vantel {

/// Width of the offset: the number of hexadecimal digits of the buffer size (3 under 4 kB,
/// 4 from 4 kB to 63 kB); at least 1.
int DumpOffsetDigits(int bufferSize);

/// Appends one line per row of 16 bytes to `lines`; zero bytes add nothing.
void AppendDump(std::vector<std::string>& lines, std::string_view bytes, int bufferSize);

}  // namespace vantel
