#pragma once
// The log of the main window: a read-only view of the log's text that draws only the lines on
// screen, so appending, scrolling and selecting cost the same at ten lines or ten million.
// The user selects with the mouse (a double click takes a word or address) and the keys;
// Cut and Delete still edit the text. The text itself is a LogBuffer: memory is the text and a
// position per line.

#include "sniffer/logbuffer/log_buffer.h"

#include <wx/scrolwin.h>

#include <cstddef>
#include <string>

namespace vantel {

class LogView : public wxScrolledCanvas {
public:
    explicit LogView(wxWindow* parent);
    ~LogView() override;

    /// Appends whole lines (each ended by '\n') as one update, keeps the view at the end when it
    /// was there, and drops the oldest lines beyond `maxLines` (0 keeps every line); a first
    /// line then says how many went.
    void AppendBatch(const std::string& text, std::size_t maxLines);
    /// Empties the log and gives its memory back to the system.
    void ClearLog();
    /// Drops the oldest `count` lines, keeping the lines in view in view.
    void DropFirstLines(std::size_t count);
    /// Shows `text` instead of the text held so far, from its end, nothing selected.
    void ReplaceText(LogBuffer text);

    const LogBuffer& Buffer() const { return text_; }
    /// Lines of the log as the user counts them: a last line ended by '\n' has no empty one after
    /// it.
    std::size_t LogLineCount() const { return text_.TextLineCount(); }
    std::size_t TextLength() const { return text_.Size(); }
    /// The whole log as UTF-8.
    std::string LogText() const { return text_.Text(); }
    std::string SelectedLogText() const { return text_.Text(SelectionStart(), SelectionEnd()); }
    LogSnapshot Snapshot() const { return text_.Snapshot(); }

    bool HasSelection() const { return anchor_ != caret_; }
    std::size_t SelectionStart() const { return std::min(anchor_, caret_); }
    std::size_t SelectionEnd() const { return std::max(anchor_, caret_); }
    /// Selects from `anchor` to `caret` (byte positions) and shows the caret.
    void SetSelection(std::size_t anchor, std::size_t caret);
    void SelectAll();
    /// Selects [begin, end) of `searched` where that text is now; false when the log was edited
    /// or trimmed past it since the snapshot was taken.
    bool SelectFound(const LogSnapshot& searched, std::size_t begin, std::size_t end);

    /// Puts the selection on the clipboard. The text is copied out only when another program
    /// pastes it, so copying a whole log is instant.
    void CopySelection();
    void CutSelection();
    /// Offers the selection to middle-click pasting (X's primary selection), as text views do
    /// when a selection is made; like the clipboard, nothing is copied until a program pastes.
    void OfferSelection();
    void DeleteSelection();

    std::size_t FirstVisibleLine() const;
    /// The top left corner of the character at `position`, in the window's coordinates.
    wxPoint PointOfPosition(std::size_t position) const;
    int LineHeight() const { return lineHeight_; }
    std::size_t LinesOnScreen() const;

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnDoubleClick(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    void DrawLine(wxDC& dc, std::size_t line, int y, int firstColumn) const;
    void UpdateScrollRange();
    /// Scrolls so that `position` is on screen.
    void ShowPosition(std::size_t position);
    /// The byte position nearest to a point of the window.
    std::size_t PositionAt(const wxPoint& point) const;
    void MoveCaret(std::size_t position, bool extendSelection);
    /// Keeps the selection inside the text and the scroll bars to its size after an edit.
    void AfterEdit();
    std::size_t PreviousCharacter(std::size_t position) const;
    std::size_t NextCharacter(std::size_t position) const;

    LogBuffer text_;
    std::size_t anchor_ = 0;        ///< where the selection started
    std::size_t caret_ = 0;         ///< where it ends; the caret
    std::size_t wantedColumn_ = 0;  ///< kept while moving up and down
    bool selecting_ = false;
    bool offeredPrimarySelection_ = false;
    wxFont font_;
    int lineHeight_ = 1;
    double characterWidth_ = 1;  ///< the font's advance, fractional on some screens
};

}  // namespace vantel
