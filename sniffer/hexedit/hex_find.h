#pragma once
// Find in a hex editor: always forward, optionally ignoring letter case. Each editor keeps its
// own state while the configuration dialog is open, so a Find Next continues after the last hit.

#include "sniffer/hexedit/hex_buffer.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vantel {

/// Where the needle first occurs in haystack[start, end), or nothing. Case is ignored for the
/// ASCII letters unless matchCase.
std::optional<std::size_t> FindBytes(std::string_view haystack, std::string_view needle,
                                     std::size_t start, std::size_t end, bool matchCase);

struct HexFindState {
    std::string lastText;
    std::size_t start = 0;
    std::size_t end = 0;
    /// Negative before the first search and after one that found nothing: the next starts
    /// afresh.
    long long lastFound = -1;
};

struct HexFindResult {
    bool found = false;
    std::string message;  ///< for the information box when nothing was found
};

/// One Find Next. A search continues after the previous hit (from the previous text's length
/// past it); the first one, and one after a failed search, starts afresh, over the selection
/// when there is one, else over everything. A hit is selected in the buffer. Not found: "No further
/// occurences "text" Found" for a continuing search, ""text" Not Found" for a fresh one.
HexFindResult FindNextInHex(HexFindState& state, HexBuffer& buffer, const std::string& text,
                            bool matchCase);

}  // namespace vantel
