#pragma once
// The log's text as it stood at one moment, for work on another thread (find, save, the
// clipboard). It shares the log's storage, which is only ever appended to: the log may go on
// growing, trimming and editing while a snapshot is read.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vantel {

/// Bytes the log wrote once and never changes; later appends go past `used`.
struct LogBlock {
    explicit LogBlock(std::size_t size) : bytes(new char[size]), capacity(size) {}
    std::unique_ptr<char[]> bytes;  ///< not zeroed: pages the log never writes are never touched
    std::size_t capacity;
    std::size_t used = 0;  ///< written by the log's own thread only
};

/// A stretch of the text: `length` bytes of `block` from `offset`, starting at stream
/// position `start` (positions count every byte ever appended, so trimming the front moves
/// nothing).
struct LogPiece {
    std::shared_ptr<const LogBlock> block;
    std::size_t offset = 0;
    std::size_t length = 0;
    std::uint64_t start = 0;

    std::string_view View() const { return {block->bytes.get() + offset, length}; }
    std::uint64_t End() const { return start + length; }
};

/// Index of the piece of `pieces` (in order) that holds stream position `stream`.
std::size_t PieceHolding(const std::vector<LogPiece>& pieces, std::uint64_t stream);
/// The bytes of stream positions [first, last) of `pieces`.
std::string CopyOfStreamRange(const std::vector<LogPiece>& pieces, std::uint64_t first,
                              std::uint64_t last);

class LogSnapshot {
public:
    LogSnapshot() = default;
    /// `pieces` in order and without gaps; `origin` the stream position of the first byte;
    /// `edits` the log's count of edits that moved text, to tell whether positions still hold.
    LogSnapshot(std::vector<LogPiece> pieces, std::uint64_t origin, std::uint64_t edits);

    std::size_t Size() const { return size_; }
    std::uint64_t Origin() const { return origin_; }
    std::uint64_t Edits() const { return edits_; }
    const std::vector<LogPiece>& Pieces() const { return pieces_; }
    /// The pieces' bytes in order, valid while this snapshot lives.
    std::vector<std::string_view> Views() const;

    /// The byte at `position` (0 = the first byte of this snapshot).
    char ByteAt(std::size_t position) const;
    /// The bytes of [begin, end), clipped to the snapshot.
    std::string Text(std::size_t begin, std::size_t end) const;
    /// A snapshot of [begin, end) of this one.
    LogSnapshot Range(std::size_t begin, std::size_t end) const;

private:
    std::vector<LogPiece> pieces_;
    std::uint64_t origin_ = 0;
    std::uint64_t edits_ = 0;
    std::size_t size_ = 0;
};

}  // namespace vantel
