#pragma once
// The bytes of one hex editor with its caret and selection. The editor always inserts (it has
// no overwrite mode), so every edit either inserts at the caret or deletes the selection.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantel {

class HexBuffer {
public:
    const std::string& Bytes() const { return bytes_; }
    std::size_t Size() const { return bytes_.size(); }

    /// Replaces every byte; the caret goes to the start and nothing is selected.
    void Assign(std::string bytes);

    /// The caret stands before the byte of that index (Size() = after the last byte).
    std::size_t Caret() const { return caret_; }
    /// Moves the caret (clamped to the bytes) and drops the selection. `extend` instead keeps the
    /// selection's anchor and selects from it to the new caret, as Shift with a move does.
    void MoveCaret(std::size_t position, bool extend = false);

    /// Selects [start, end) (clamped); the caret goes to `end`.
    void Select(std::size_t start, std::size_t end);
    void SelectAll() { Select(0, bytes_.size()); }
    bool HasSelection() const { return selectionStart_ != selectionEnd_; }
    std::size_t SelectionStart() const { return selectionStart_; }
    std::size_t SelectionEnd() const { return selectionEnd_; }
    std::string SelectedBytes() const;

    /// Removes the selected bytes; the caret goes where they were. Nothing happens without one.
    void DeleteSelection();
    /// Deletes the selection, then inserts the bytes at the caret and moves the caret after them.
    void Insert(std::string_view bytes);
    /// Backspace: the selection, or else the byte before the caret.
    void DeleteBackward();
    /// Delete: the selection, or else the byte after the caret.
    void DeleteForward();

    /// Typing a hexadecimal digit (0 to 15) in the hex column. The first digit inserts a byte
    /// holding it as its high half and waits for the low half, which the second digit sets;
    /// the caret then moves past the byte. Any other edit or move ends the waiting.
    void TypeHexDigit(int digit);
    /// True while the byte before the caret has only its high half typed.
    bool AwaitingLowHalf() const { return awaitingLowHalf_; }

private:
    void DropSelection();

    std::string bytes_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    std::size_t selectionStart_ = 0;
    std::size_t selectionEnd_ = 0;
    bool awaitingLowHalf_ = false;
};

}  // namespace vantel
