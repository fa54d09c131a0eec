#pragma once
// Text that came from outside (a device, a network peer, a file) is shown to the user in
// messages and on terminals; its control bytes must not act on the terminal or the window.
#include <string>
#include <string_view>

namespace suite {

// Returns `text` with every control character shown as `\xNN` (hex, lower case): the C0 bytes
// 0x00-0x1f, DEL 0x7f and the C1 controls U+0080-U+009F (each of their UTF-8 bytes). Bytes
// that are not part of valid UTF-8 are shown the same way, since a terminal in another
// character set may read them as controls. Everything else, valid UTF-8 included, is kept.
std::string EscapeControlCharacters(std::string_view text);

}  // namespace suite
