#pragma once
// The text of the log: appended in whole batches, read line by line for drawing, edited by
// Cut and Delete, trimmed to its newest lines. Memory is the text itself in blocks of a
// megabyte plus one position per line; appending never copies what is already there.
//
// Positions are byte offsets from the first byte the log holds now. Lines are split at '\n';
// like an editor, a text ending in '\n' has an empty last line after it.
//
// A log kept to its newest lines may start with a head line that says how many went before it;
// each trim replaces it, so there is only ever one.

#include "sniffer/logbuffer/log_snapshot.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace vantel {

class LogBuffer {
public:
    LogBuffer();

    void Append(std::string_view text);
    /// Removes the first `count` lines with their line breaks (the head line counts as one).
    void DropFirstLines(std::size_t count);
    /// Removes the head line, if there is one, and the `count` oldest lines after it, then puts
    /// `notice` (one line, without its line break) in front as the new head line.
    void DropOldestLines(std::size_t count, std::string_view notice);
    bool HasHeadLine() const { return headLength_ > 0; }
    /// Lines the trims removed since the log was last cleared.
    std::uint64_t DroppedLines() const { return droppedLines_; }
    /// Removes the bytes of [begin, end).
    void Erase(std::size_t begin, std::size_t end);
    void Clear();

    std::size_t Size() const { return static_cast<std::size_t>(end_ - origin_); }
    /// Stream position of position 0: every byte ever appended counts, so trimming the front
    /// moves no later position.
    std::uint64_t Origin() const { return origin_; }
    /// Stream position of the first byte after the head line: where the text appended and kept
    /// starts. Events before it are gone, even those whose positions the head line now takes.
    std::uint64_t TextOrigin() const { return origin_ + headLength_; }
    /// Lines as an editor counts them: at least one.
    std::size_t LineCount() const { return lineStarts_.size(); }
    /// Lines as the user counts them: a last line ended by '\n' has no empty one after it.
    std::size_t TextLineCount() const;
    std::size_t LineStart(std::size_t line) const;
    /// End of the line's text, before its '\n'.
    std::size_t LineEnd(std::size_t line) const;
    /// The line holding `position`.
    std::size_t LineOf(std::size_t position) const;
    std::string Line(std::size_t line) const;
    std::string Text(std::size_t begin, std::size_t end) const;
    std::string Text() const { return Text(0, Size()); }
    /// The longest line ever appended, in bytes (it is not recomputed when lines go).
    std::size_t LongestLine() const { return longestLine_; }

    LogSnapshot Snapshot() const;
    /// Where a position of `snapshot` is now, or false when the text before it was edited
    /// or trimmed away since.
    bool PositionNow(const LogSnapshot& snapshot, std::size_t position, std::size_t& now) const;

private:
    void AppendBytes(const char* bytes, std::size_t count);
    void IndexLines(std::string_view text, std::uint64_t start);

    std::vector<LogPiece> pieces_;
    std::shared_ptr<LogBlock> tail_;  ///< the block appends write into
    /// Stream position of each line's start. A deque grows without ever copying what it holds,
    /// and trimming pops its front.
    std::deque<std::uint64_t> lineStarts_;
    // Stream positions start high: the head line takes the positions just before the text it
    // heads, which must never go below zero however much the user cut from the top.
    std::uint64_t origin_ = std::uint64_t{1} << 40;  ///< stream position of position 0
    std::uint64_t end_ = origin_;                    ///< stream position after the last byte
    std::uint64_t edits_ = 0;                        ///< Erase and Clear calls: they move positions
    std::size_t longestLine_ = 0;
    std::size_t headLength_ = 0;  ///< bytes of the head line with its break; 0 when none
    std::uint64_t droppedLines_ = 0;
};

}  // namespace vantel
