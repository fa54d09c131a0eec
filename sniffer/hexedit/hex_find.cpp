/*
 * Searches a hex buffer for text and selects the hit. The search state carries the last hit and
 * its text from call to call: a fresh search covers the selection, or all bytes without one, and a
 * continued one runs from behind the last hit to the end of the buffer.
 */
#include "sniffer/hexedit/hex_find.h"

#include <algorithm>

namespace vantel {

namespace {
char FoldCase(char byte)
{
    return (byte >= 'A' && byte <= 'Z') ? static_cast<char>(byte - 'A' + 'a') : byte;
}
}  // namespace

std::optional<std::size_t> FindBytes(std::string_view haystack, std::string_view needle,
                                     std::size_t start, std::size_t end, bool matchCase)
{
    end = std::min(end, haystack.size());
    // Testing start > end first keeps the unsigned subtraction from wrapping, as when the buffer
    // has shrunk below a remembered start.
    if (needle.empty() || start > end || end - start < needle.size())
        return std::nullopt;
    const auto first = haystack.begin() + static_cast<std::ptrdiff_t>(start);
    const auto last = haystack.begin() + static_cast<std::ptrdiff_t>(end);
    const auto hit = matchCase
                         ? std::search(first, last, needle.begin(), needle.end())
                         : std::search(first, last, needle.begin(), needle.end(),
                                       [](char a, char b) { return FoldCase(a) == FoldCase(b); });
    if (hit == last)
        return std::nullopt;
    return static_cast<std::size_t>(hit - haystack.begin());
}

HexFindResult FindNextInHex(HexFindState& state, HexBuffer& buffer, const std::string& text,
                            bool matchCase)
{
    const bool continuing = state.lastFound >= 0;
    if (continuing) {
        // Uses the previous text's length, so lastText may only be replaced afterwards. A two-byte
        // hit at 4 continues at 6, so hits never overlap.
        state.start = state.lastText.size() + static_cast<std::size_t>(state.lastFound);
        state.end = buffer.Size();
    } else {
        state.lastFound = 0;
        state.start = 0;
        state.end = buffer.Size();
        if (buffer.HasSelection()) {
            state.start = buffer.SelectionStart();
            state.end = buffer.SelectionEnd();
        }
    }
    state.lastText = text;

    const auto hit = FindBytes(buffer.Bytes(), text, state.start, state.end, matchCase);
    if (hit) {
        buffer.Select(*hit, *hit + text.size());
        state.lastFound = static_cast<long long>(*hit);
        return {true, {}};
    }
    // A negative value makes the next call start afresh.
    state.lastFound = -1;
    const std::string quoted = "\"" + text + "\"";
    return {false,
            continuing ? "No further occurences " + quoted + " Found" : quoted + " Not Found"};
}

}  // namespace vantel
