/*
 * Searches the log piece by piece, without joining it into one string. Both public searches go
 * through ForEachMatch, which hands the start of each match to a callback whose answer decides
 * whether the walk goes on. Downward, the first match ends it; upward, it runs to the end of the
 * range and the last match stands.
 */
#include "sniffer/logbuffer/log_search.h"

#include "suite/progress.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>

namespace vantel {

namespace {

char FoldCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsWordByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || std::isalnum(byte) != 0 || c == '_';
}

bool IsWholeWord(const LogSnapshot& log, std::size_t begin, std::size_t end)
{
    // Asks the whole log, not the searched range: a search starting at the "g" of "log" must not
    // take that for the start of a word.
    return (begin == 0 || !IsWordByte(log.ByteAt(begin - 1))) &&
           (end >= log.Size() || !IsWordByte(log.ByteAt(end)));
}

/// Calls `found` with the start of every match within [begin, end) in order, overlapping ones
/// too, until it returns false. A match may span pieces: each piece is searched together with
/// the last bytes of the one before.
void ForEachMatch(const LogSnapshot& log, const LogSearch& search, std::size_t begin,
                  std::size_t end, const suite::CancelToken& cancel,
                  const std::function<bool(std::size_t)>& found)
{
    std::string needle = search.text;
    if (!search.matchCase)
        std::transform(needle.begin(), needle.end(), needle.begin(), FoldCase);
    // Needs a text that is not empty, or this wraps round; FindInLog returns before that.
    const std::size_t keep = needle.size() - 1;
    std::string window;  // the carried bytes, then the piece
    std::size_t windowStart = begin;
    const LogSnapshot range = log.Range(begin, end);
    for (const LogPiece& piece : range.Pieces()) {
        if (cancel.IsCancelled())
            throw suite::OperationCancelled();
        const std::string_view bytes = piece.View();
        const std::size_t carried = window.size();
        window.resize(carried + bytes.size());
        if (search.matchCase)
            std::memcpy(window.data() + carried, bytes.data(), bytes.size());
        else
            std::transform(bytes.begin(), bytes.end(),
                           window.begin() + static_cast<std::ptrdiff_t>(carried), FoldCase);
        for (std::size_t at = 0; at + needle.size() <= window.size();) {
            const void* hit =
                ::memmem(window.data() + at, window.size() - at, needle.data(), needle.size());
            if (hit == nullptr)
                break;
            const std::size_t offset =
                static_cast<std::size_t>(static_cast<const char*>(hit) - window.data());
            const std::size_t start = windowStart + offset;
            if ((!search.wholeWord || IsWholeWord(log, start, start + needle.size())) &&
                !found(start))
                return;
            // One byte on, not a whole needle: "aa" in "aaa" is found at 0 and at 1.
            at = offset + 1;
        }
        // One byte less than the needle, so no match is reported twice. For "abc", a window "xxab"
        // leaves "ab" and windowStart moves on by 2. A shorter window is carried whole, so a match
        // may span several short pieces.
        const std::size_t carry = std::min(keep, window.size());
        windowStart += window.size() - carry;
        window.erase(0, window.size() - carry);
    }
}

}  // namespace

std::optional<LogMatch> FindInLog(const LogSnapshot& log, const LogSearch& search, std::size_t from,
                                  const suite::CancelToken& cancel)
{
    if (search.text.empty())
        return std::nullopt;
    const std::size_t length = search.text.size();
    std::optional<LogMatch> match;
    if (search.down) {
        ForEachMatch(log, search, from, log.Size(), cancel, [&](std::size_t start) {
            match = LogMatch{start, start + length};
            return false;
        });
    } else {
        // Matches come front to back, so each overwrites the one before. Ending the range at
        // `from` keeps out those that reach past it.
        ForEachMatch(log, search, 0, std::min(from, log.Size()), cancel, [&](std::size_t start) {
            match = LogMatch{start, start + length};
            return true;
        });
    }
    return match;
}

std::optional<LogMatch> FindInLogWrapping(const LogSnapshot& log, const LogSearch& search,
                                          std::size_t from, const suite::CancelToken& cancel)
{
    std::optional<LogMatch> match = FindInLog(log, search, from, cancel);
    const std::size_t otherEnd = search.down ? 0 : log.Size();
    // Starting from the other end, the first search has already covered the whole log.
    if (match || from == otherEnd)
        return match;
    // Runs over the whole log, so a match lying across `from` is found here too.
    match = FindInLog(log, search, otherEnd, cancel);
    if (match)
        match->wrapped = true;
    return match;
}

}  // namespace vantel
