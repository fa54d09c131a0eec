#include "log_snapshot.h"

#include <algorithm>

LogSnapshot::LogSnapshot(std::vector<LogPiece> pieces, std::uint64_t origin, std::uint64_t edits)
    : pieces_(std::move(pieces)), origin_(origin), edits_(edits)
{
    for (const LogPiece& piece : pieces_) size_ += piece.length;
}

std::size_t LogSnapshot::PieceAt(std::size_t position) const
{
    const std::uint64_t stream = origin_ + position;
    const auto after = std::upper_bound(pieces_.begin(), pieces_.end(), stream,
                                        [](std::uint64_t at, const LogPiece& piece) { return at < piece.start; });
    return static_cast<std::size_t>(after - pieces_.begin()) - 1;
}

char LogSnapshot::ByteAt(std::size_t position) const
{
    const LogPiece& piece = pieces_[PieceAt(position)];
    return piece.View()[origin_ + position - piece.start];
}

std::string LogSnapshot::Text(std::size_t begin, std::size_t end) const
{
    end = std::min(end, size_);
    std::string text;
    if (begin >= end) return text;
    text.reserve(end - begin);
    const LogSnapshot range = Range(begin, end);
    for (const LogPiece& piece : range.Pieces()) text.append(piece.View());
    return text;
}

LogSnapshot LogSnapshot::Range(std::size_t begin, std::size_t end) const
{
    end = std::min(end, size_);
    std::vector<LogPiece> pieces;
    if (begin < end) {
        const std::uint64_t first = origin_ + begin;
        const std::uint64_t last = origin_ + end;
        for (std::size_t i = PieceAt(begin); i < pieces_.size() && pieces_[i].start < last; ++i) {
            LogPiece piece = pieces_[i];
            const std::uint64_t cutFront = first > piece.start ? first - piece.start : 0;
            const std::uint64_t cutBack = piece.End() > last ? piece.End() - last : 0;
            piece.offset += cutFront;
            piece.start += cutFront;
            piece.length -= cutFront + cutBack;
            pieces.push_back(std::move(piece));
        }
    }
    return LogSnapshot(std::move(pieces), origin_ + begin, edits_);
}
