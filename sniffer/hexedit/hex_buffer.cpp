/*
 * Edits a byte string around a caret, an anchor and a half-open selection. Each edit ends in
 * DropSelection, which collapses anchor and selection onto the caret, except that filling in a low
 * half changes a byte in place. Positions are clamped to the bytes, so the erase and substr calls
 * stay in range.
 */
#include "sniffer/hexedit/hex_buffer.h"

#include <algorithm>

namespace vantel {

void HexBuffer::Assign(std::string bytes)
{
    bytes_ = std::move(bytes);
    caret_ = anchor_ = 0;
    DropSelection();
    awaitingLowHalf_ = false;
}

void HexBuffer::DropSelection()
{
    selectionStart_ = selectionEnd_ = caret_;
    anchor_ = caret_;
}

void HexBuffer::MoveCaret(std::size_t position, bool extend)
{
    awaitingLowHalf_ = false;
    caret_ = std::min(position, bytes_.size());
    if (!extend) {
        DropSelection();
        return;
    }
    // The anchor stays put while the caret may cross it: anchor 5 and caret 2 select [2, 5).
    selectionStart_ = std::min(anchor_, caret_);
    selectionEnd_ = std::max(anchor_, caret_);
}

void HexBuffer::Select(std::size_t start, std::size_t end)
{
    awaitingLowHalf_ = false;
    start = std::min(start, bytes_.size());
    end = std::min(end, bytes_.size());
    if (end < start)
        std::swap(start, end);
    selectionStart_ = start;
    selectionEnd_ = end;
    anchor_ = start;
    caret_ = end;
}

std::string HexBuffer::SelectedBytes() const
{
    return bytes_.substr(selectionStart_, selectionEnd_ - selectionStart_);
}

void HexBuffer::DeleteSelection()
{
    // Cleared even when nothing is selected, because Insert relies on this call to end a
    // half-typed byte.
    awaitingLowHalf_ = false;
    if (!HasSelection())
        return;
    bytes_.erase(selectionStart_, selectionEnd_ - selectionStart_);
    caret_ = selectionStart_;
    DropSelection();
}

void HexBuffer::Insert(std::string_view bytes)
{
    DeleteSelection();
    bytes_.insert(caret_, bytes);
    caret_ += bytes.size();
    DropSelection();
}

void HexBuffer::DeleteBackward()
{
    if (HasSelection()) {
        DeleteSelection();
        return;
    }
    awaitingLowHalf_ = false;
    if (caret_ == 0)
        return;
    bytes_.erase(--caret_, 1);
    DropSelection();
}

void HexBuffer::DeleteForward()
{
    if (HasSelection()) {
        DeleteSelection();
        return;
    }
    awaitingLowHalf_ = false;
    if (caret_ < bytes_.size())
        bytes_.erase(caret_, 1);
    DropSelection();
}

void HexBuffer::TypeHexDigit(int digit)
{
    const auto half = static_cast<unsigned char>(digit & 0x0F);
    if (awaitingLowHalf_ && caret_ > 0) {
        auto& byte = reinterpret_cast<unsigned char&>(bytes_[caret_ - 1]);
        byte = static_cast<unsigned char>((byte & 0xF0) | half);
        awaitingLowHalf_ = false;
        return;
    }
    Insert(std::string(1, static_cast<char>(half << 4)));
    // Set after Insert, which clears it. Typing 4 inserts 0x40 with the caret behind it; typing 1
    // then turns that byte into 0x41.
    awaitingLowHalf_ = true;
}

}  // namespace vantel
