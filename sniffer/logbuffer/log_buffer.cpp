/*
 * Keeps the log as a list of pieces pointing into blocks, plus the stream position of each line
 * start. Append indexes the line breaks and copies the bytes into the tail block; trims and Erase
 * rewrite pieces and line starts and leave the bytes in the blocks alone. Between calls
 * lineStarts_ is never empty and its first entry equals origin_. Trims leave the stream positions
 * of the remaining text unchanged, while Clear and an Erase that removes bytes raise edits_, so
 * PositionNow rejects older snapshots.
 */
#include "sniffer/logbuffer/log_buffer.h"

#include <algorithm>
#include <cstring>

namespace vantel {

namespace {

constexpr std::size_t BlockSize = 1 << 20;

}  // namespace

LogBuffer::LogBuffer()
{
    Clear();
    // Clear sets up the single empty line but also counts as an edit, which a new buffer has not
    // had.
    edits_ = 0;
}

void LogBuffer::Clear()
{
    pieces_.clear();
    tail_.reset();
    lineStarts_.assign(1, end_);
    lineStarts_.shrink_to_fit();
    origin_ = end_;
    longestLine_ = 0;
    headLength_ = 0;
    droppedLines_ = 0;
    ++edits_;
}

std::size_t LogBuffer::TextLineCount() const
{
    if (Size() == 0)
        return 0;
    const bool endsWithBreak = lineStarts_.back() == end_;
    return LineCount() - (endsWithBreak ? 1 : 0);
}

std::size_t LogBuffer::LineStart(std::size_t line) const
{
    return static_cast<std::size_t>(lineStarts_[line] - origin_);
}

std::size_t LogBuffer::LineEnd(std::size_t line) const
{
    if (line + 1 >= LineCount())
        return Size();
    return LineStart(line + 1) - 1;
}

std::size_t LogBuffer::LineOf(std::size_t position) const
{
    const std::uint64_t stream = origin_ + std::min(position, Size());
    const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), stream);
    return static_cast<std::size_t>(after - lineStarts_.begin()) - 1;
}

std::string LogBuffer::Line(std::size_t line) const
{
    return Text(LineStart(line), LineEnd(line));
}

std::string LogBuffer::Text(std::size_t begin, std::size_t end) const
{
    return CopyOfStreamRange(pieces_, origin_ + begin, origin_ + std::min(end, Size()));
}

void LogBuffer::Append(std::string_view text)
{
    if (text.empty())
        return;
    // Must run before the loop, which uses up text and moves end_.
    IndexLines(text, end_);
    while (!text.empty()) {
        // The last piece may grow only if it ends where the block's used bytes end. If Erase cut
        // the last 10 of 100 used bytes, the piece ends at 90, and growing it would bring erased
        // bytes back, so a new block is started.
        const bool tailContinues = tail_ && !pieces_.empty() && pieces_.back().block == tail_ &&
                                   pieces_.back().offset + pieces_.back().length == tail_->used;
        if (!tailContinues || tail_->used == tail_->capacity) {
            // A block holds 1 to 64 MiB: with no room left in the tail, 100 MiB of text goes into
            // blocks of 64 and 36 MiB.
            tail_ = std::make_shared<LogBlock>(
                std::max(BlockSize, std::min(text.size(), BlockSize * 64)));
            pieces_.push_back(LogPiece{tail_, 0, 0, end_});
        }
        const std::size_t count = std::min(text.size(), tail_->capacity - tail_->used);
        AppendBytes(text.data(), count);
        text.remove_prefix(count);
    }
}

void LogBuffer::AppendBytes(const char* bytes, std::size_t count)
{
    // Only bytes past `used` are written: snapshots read the bytes before it on other threads.
    std::memcpy(tail_->bytes.get() + tail_->used, bytes, count);
    tail_->used += count;
    pieces_.back().length += count;
    end_ += count;
}

void LogBuffer::IndexLines(std::string_view text, std::uint64_t start)
{
    // The new text may continue an unfinished line, so its bytes so far count. Appending "abc\nde"
    // to a line of 4 bytes measures 7, then 2, and adds one line start.
    std::size_t lineLength = static_cast<std::size_t>(start - lineStarts_.back());
    for (std::size_t at = 0;;) {
        const std::size_t lineBreak = text.find('\n', at);
        if (lineBreak == std::string_view::npos) {
            longestLine_ = std::max(longestLine_, lineLength + text.size() - at);
            break;
        }
        longestLine_ = std::max(longestLine_, lineLength + lineBreak - at);
        lineLength = 0;
        at = lineBreak + 1;
        lineStarts_.push_back(start + at);
    }
}

void LogBuffer::DropFirstLines(std::size_t count)
{
    // The last line always stays, so lineStarts_ keeps an entry for origin_ to take.
    count = std::min(count, LineCount() - 1);
    if (count == 0)
        return;
    headLength_ = 0;
    lineStarts_.erase(lineStarts_.begin(),
                      lineStarts_.begin() + static_cast<std::ptrdiff_t>(count));
    origin_ = lineStarts_.front();
    std::size_t whole = 0;
    while (whole < pieces_.size() && pieces_[whole].End() <= origin_)
        ++whole;
    pieces_.erase(pieces_.begin(), pieces_.begin() + static_cast<std::ptrdiff_t>(whole));
    // A piece straddling the new origin is shortened in place. One with start 100, offset 0 and
    // length 50 gets start 120, offset 20 and length 30 when the origin becomes 120.
    if (!pieces_.empty() && pieces_.front().start < origin_) {
        LogPiece& first = pieces_.front();
        const std::uint64_t cut = origin_ - first.start;
        first.offset += cut;
        first.length -= cut;
        first.start = origin_;
    }
}

void LogBuffer::DropOldestLines(std::size_t count, std::string_view notice)
{
    const std::size_t head = HasHeadLine() ? 1 : 0;
    // The old head line is removed as well but not counted as dropped: with a head line and a
    // count of 3, four lines go and droppedLines_ grows by 3. A head line ends in a break, so
    // LineCount() is then at least 2 and the subtraction cannot wrap.
    count = std::min(count, LineCount() - 1 - head);
    DropFirstLines(head + count);
    droppedLines_ += count;

    // The head line takes the stream positions just before the first kept byte. They belonged
    // to text that is gone, so PositionNow lets a snapshot reach them only through this very
    // line.
    auto block = std::make_shared<LogBlock>(notice.size() + 1);
    std::memcpy(block->bytes.get(), notice.data(), notice.size());
    block->bytes[notice.size()] = '\n';
    block->used = notice.size() + 1;
    // With the kept text at 1000 and a notice of 30 bytes, the origin becomes 969 and the text
    // still starts at 1000. Only one line start is added, so the notice must not contain a line
    // break.
    origin_ -= block->used;
    pieces_.insert(pieces_.begin(), LogPiece{std::move(block), 0, notice.size() + 1, origin_});
    lineStarts_.push_front(origin_);
    headLength_ = notice.size() + 1;
    longestLine_ = std::max(longestLine_, notice.size());
}

void LogBuffer::Erase(std::size_t begin, std::size_t end)
{
    end = std::min(end, Size());
    if (begin >= end)
        return;
    if (begin < headLength_)
        headLength_ = 0;  // an edited head line is ordinary text from now on
    const std::uint64_t first = origin_ + begin;
    const std::uint64_t last = origin_ + end;
    const std::uint64_t removed = last - first;

    std::vector<LogPiece> kept;
    kept.reserve(pieces_.size() + 1);
    for (const LogPiece& piece : pieces_) {
        if (piece.End() <= first) {
            kept.push_back(piece);
        } else if (piece.start >= last) {
            kept.push_back(piece);
            kept.back().start -= removed;
        } else {
            // The piece overlaps the cut and leaves up to two remnants in the same block. Erasing
            // [120, 150) from a piece covering [100, 200) keeps 20 bytes at 100 and 50 bytes that
            // now start at 120.
            if (piece.start < first) {
                LogPiece left = piece;
                left.length = static_cast<std::size_t>(first - piece.start);
                kept.push_back(left);
            }
            if (piece.End() > last) {
                LogPiece right = piece;
                right.offset += static_cast<std::size_t>(last - piece.start);
                right.length = static_cast<std::size_t>(piece.End() - last);
                right.start = first;
                kept.push_back(right);
            }
        }
    }
    pieces_ = std::move(kept);

    // Lines that started inside the removed bytes are gone; the ones after move up.
    const auto gone = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), first);
    // A line starting exactly at last goes too, because its break was the final byte removed:
    // erasing [1, 3) from "ab\ncd" leaves the single line "acd". A line starting exactly at first
    // stays.
    const auto after = std::upper_bound(gone, lineStarts_.end(), last);
    for (auto it = after; it != lineStarts_.end(); ++it)
        *it -= removed;
    lineStarts_.erase(gone, after);
    end_ -= removed;
    ++edits_;
}

LogSnapshot LogBuffer::Snapshot() const
{
    return LogSnapshot(pieces_, origin_, edits_);
}

bool LogBuffer::PositionNow(const LogSnapshot& snapshot, std::size_t position,
                            std::size_t& now) const
{
    // With equal edit counts both sides use the same stream positions. Position 50 of a snapshot
    // with origin 1000 is stream position 1050, which is position 30 once the origin is 1020.
    if (snapshot.Edits() != edits_)
        return false;
    const std::uint64_t stream = snapshot.Origin() + position;
    if (stream < origin_ || stream > end_)
        return false;
    // Inside the head line only a snapshot that holds this same head line agrees.
    if (stream < origin_ + headLength_ &&
        (snapshot.Pieces().empty() || snapshot.Pieces().front().block != pieces_.front().block))
        return false;
    now = static_cast<std::size_t>(stream - origin_);
    return true;
}

}  // namespace vantel
