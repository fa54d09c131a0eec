/*
 * Turns positions in a snapshot into bytes of the log's pieces. Callers count from 0 at the
 * snapshot's first byte; adding origin_ gives the stream position, and PieceHolding finds the
 * piece for it by binary search. Text copies bytes out, while Range builds a smaller snapshot on
 * the same blocks.
 */
#include "sniffer/logbuffer/log_snapshot.h"

#include <algorithm>

namespace vantel {

LogSnapshot::LogSnapshot(std::vector<LogPiece> pieces, std::uint64_t origin, std::uint64_t edits)
    : pieces_(std::move(pieces)), origin_(origin), edits_(edits)
{
    for (const LogPiece& piece : pieces_)
        size_ += piece.length;
}

std::size_t PieceHolding(const std::vector<LogPiece>& pieces, std::uint64_t stream)
{
    const auto after =
        std::upper_bound(pieces.begin(), pieces.end(), stream,
                         [](std::uint64_t at, const LogPiece& piece) { return at < piece.start; });
    // The piece before the first one that starts later. With starts 0, 100 and 250, position 100
    // gives index 1. A position past the end gives the last piece and an empty list gives 0, so
    // the index alone does not prove that the piece holds the position.
    return after == pieces.begin() ? 0 : static_cast<std::size_t>(after - pieces.begin()) - 1;
}

std::string CopyOfStreamRange(const std::vector<LogPiece>& pieces, std::uint64_t first,
                              std::uint64_t last)
{
    std::string text;
    if (first >= last)
        return text;
    text.reserve(last - first);
    for (std::size_t i = PieceHolding(pieces, first); i < pieces.size() && pieces[i].start < last;
         ++i) {
        const LogPiece& piece = pieces[i];
        const std::uint64_t from = std::max(first, piece.start);
        const std::uint64_t to = std::min(last, piece.End());
        text.append(piece.View().substr(from - piece.start, to - from));
    }
    return text;
}

std::vector<std::string_view> LogSnapshot::Views() const
{
    std::vector<std::string_view> views;
    views.reserve(pieces_.size());
    for (const LogPiece& piece : pieces_)
        views.push_back(piece.View());
    return views;
}

char LogSnapshot::ByteAt(std::size_t position) const
{
    // Not clipped, unlike Text and Range: `position` must be below Size().
    const LogPiece& piece = pieces_[PieceHolding(pieces_, origin_ + position)];
    return piece.View()[origin_ + position - piece.start];
}

std::string LogSnapshot::Text(std::size_t begin, std::size_t end) const
{
    return CopyOfStreamRange(pieces_, origin_ + begin, origin_ + std::min(end, size_));
}

LogSnapshot LogSnapshot::Range(std::size_t begin, std::size_t end) const
{
    end = std::min(end, size_);
    std::vector<LogPiece> pieces;
    if (begin < end) {
        const std::uint64_t first = origin_ + begin;
        const std::uint64_t last = origin_ + end;
        for (std::size_t i = PieceHolding(pieces_, first);
             i < pieces_.size() && pieces_[i].start < last; ++i) {
            LogPiece piece = pieces_[i];
            const std::uint64_t cutFront = first > piece.start ? first - piece.start : 0;
            // Both cuts are taken before the piece changes, as End() depends on its start and
            // length. A piece at 100 of length 50, cut to [120, 140), loses 20 in front and 10
            // behind, leaving start 120 and length 20.
            const std::uint64_t cutBack = piece.End() > last ? piece.End() - last : 0;
            piece.offset += cutFront;
            piece.start += cutFront;
            piece.length -= cutFront + cutBack;
            pieces.push_back(std::move(piece));
        }
    }
    return LogSnapshot(std::move(pieces), origin_ + begin, edits_);
}

}  // namespace vantel
