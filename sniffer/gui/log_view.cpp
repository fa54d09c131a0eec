/*
 * Shows a log's text in a scrolled window and turns mouse and key input into a selection. The
 * selection is two byte positions in the text, anchor and caret, while the screen is counted in
 * lines and in columns of equal width; PositionAt converts from screen to text, PointOfPosition
 * and DrawLine from text to screen. Moves by mouse and keys go through MoveCaret, which also
 * scrolls the caret into view. Methods that change the text must carry both positions over to it
 * and call UpdateScrollRange before they scroll, because a scroll target is limited by the range
 * then set.
 */
#include "sniffer/gui/log_view.h"

#include "sniffer/gui/log_clipboard_text.h"
#include "sniffer/gui/log_font.h"
#include "sniffer/gui/log_line_columns.h"
#include "sniffer/logbuffer/log_budget.h"

#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace vantel {

namespace {

// The view never shows more lines than the scroll bar can count in pixels.
constexpr std::size_t MostScrollableLines = INT_MAX / 64;

}  // namespace

LogView::LogView(wxWindow* parent)
    : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxVSCROLL | wxHSCROLL | wxALWAYS_SHOW_SB | wxWANTS_CHARS | wxBORDER_THEME),
      font_(LogFont())
{
    // With this style the toolkit erases nothing before a paint event, which avoids flicker but
    // obliges OnPaint to fill the whole damaged area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetCursor(wxCursor(wxCURSOR_IBEAM));
    wxClientDC measure(this);
    measure.SetFont(font_);
    // Measuring a hundred characters keeps the fraction of the advance: 780 pixels give 7.8 for
    // each, where a single one would measure a whole number of pixels.
    const wxSize hundred = measure.GetTextExtent(wxString(100, 'M'));
    characterWidth_ = std::max(1.0, hundred.x / 100.0);
    lineHeight_ = std::max(1, measure.GetCharHeight());
    // Every scroll repaints the lines on screen from the text: no pixels are moved, so the
    // drawing never depends on the scroll unit matching the font's fractional advance.
    EnableScrolling(false, false);
    // One scroll unit is one column wide and one line high, so GetViewStart yields a column and a
    // line number directly. Units are whole pixels, hence a width of 7.8 is rounded up to 8 here,
    // while drawing goes on using 7.8.
    SetScrollRate(static_cast<int>(std::ceil(characterWidth_)), lineHeight_);
    UpdateScrollRange();

    Bind(wxEVT_PAINT, &LogView::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &LogView::OnLeftDown, this);
    Bind(wxEVT_MOTION, &LogView::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &LogView::OnLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &LogView::OnDoubleClick, this);
    // The toolkit demands a handler for this event from a window that captures the mouse. The drag
    // ends, but what was selected so far stays selected.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { selecting_ = false; });
    Bind(wxEVT_KEY_DOWN, &LogView::OnKeyDown, this);
    // The caret is drawn only while the view has the focus, so gaining or losing it needs a
    // repaint. Skip lets the toolkit's own focus handling run too.
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        Refresh();
        event.Skip();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        Refresh();
        event.Skip();
    });
}

std::size_t LogView::FirstVisibleLine() const
{
    int column = 0;
    int line = 0;
    GetViewStart(&column, &line);
    return static_cast<std::size_t>(std::max(0, line));
}

std::size_t LogView::LinesOnScreen() const
{
    // Counts whole lines only: 205 pixels at 20 a line are 10. The minimum of 1 keeps Page Up and
    // Page Down moving in a window lower than one line.
    return static_cast<std::size_t>(std::max(1, GetClientSize().y / lineHeight_));
}

LogView::~LogView()
{
    // The primary selection's text belongs to this view: the toolkit's clipboard frees only
    // the ordinary clipboard's data when the program ends, so the selection is let go here.
    if (!offeredPrimarySelection_ || !wxTheClipboard)
        return;
    // The switch to the primary selection is a state of the shared clipboard object. It is set
    // back afterwards so that later calls reach the ordinary clipboard again.
    wxTheClipboard->UsePrimarySelection(true);
    wxTheClipboard->Clear();
    wxTheClipboard->UsePrimarySelection(false);
}

void LogView::UpdateScrollRange()
{
    const std::size_t lines = std::min(text_.LineCount(), MostScrollableLines);
    // The two spare columns leave room past the longest line for the caret and for the extra
    // column that marks a selected line break. Capping both counts at INT_MAX / 64 keeps the
    // products below within int for units of up to 64 pixels.
    const std::size_t columns = std::min<std::size_t>(text_.LongestLine() + 2, INT_MAX / 64);
    const int unitWidth = static_cast<int>(std::ceil(characterWidth_));
    SetVirtualSize(static_cast<int>(columns) * unitWidth, static_cast<int>(lines) * lineHeight_);
}

void LogView::AppendBatch(const std::string& text, std::size_t maxLines)
{
    if (text.empty())
        return;
    const std::size_t firstLine = FirstVisibleLine();
    const bool atEnd = firstLine + LinesOnScreen() >= text_.LineCount();
    text_.Append(text);
    // Lines before the first one kept, in the numbering before the trim; the new head line
    // takes the place of all of them.
    std::size_t goneLines = 0;
    // The notice about dropped lines is itself a line of the text, but it does not count towards
    // maxLines.
    const std::size_t head = text_.HasHeadLine() ? 1 : 0;
    const std::size_t lines = text_.TextLineCount() - head;
    if (maxLines > 0 && lines > maxLines) {
        const std::size_t dropped = lines - maxLines;
        goneLines = head + dropped;
        // Read before the trim, while goneLines still numbers the first line that stays.
        const std::size_t firstKept = text_.LineStart(goneLines);
        text_.DropOldestLines(dropped,
                              DroppedLinesNotice(text_.DroppedLines() + dropped, maxLines));
        const std::size_t keptNow = text_.LineStart(1);
        // Shifts a position along with the kept text: if that began at byte 5000 and now begins at
        // 60, 5200 becomes 260. Positions in dropped lines become 0, so a selection lying wholly
        // in them ends up empty.
        const auto moved = [&](std::size_t position) {
            return position >= firstKept ? position - firstKept + keptNow : 0;
        };
        anchor_ = moved(anchor_);
        caret_ = moved(caret_);
    }
    UpdateScrollRange();
    if (atEnd) {
        // Scrolling to the end puts the last whole screenful in view; -1 leaves the horizontal
        // position as it is.
        const std::size_t last = std::min(text_.LineCount(), MostScrollableLines);
        Scroll(-1, static_cast<int>(last > LinesOnScreen() ? last - LinesOnScreen() : 0));
        Refresh();
    } else if (goneLines > 0) {
        // The lines in view stay in view while older ones go.
        Scroll(-1, static_cast<int>(firstLine >= goneLines ? firstLine - goneLines + 1 : 0));
        Refresh();
    }
}

void LogView::DropFirstLines(std::size_t count)
{
    // At least one line stays, so LineStart(count) below refers to an existing line: of 5 lines, a
    // request for 9 drops 4. This relies on LineCount() being at least 1 even for an empty log.
    count = std::min(count, text_.LineCount() - 1);
    if (count == 0)
        return;
    const std::size_t firstLine = FirstVisibleLine();
    // The start of the first kept line equals the number of bytes about to go, so it must be read
    // before the drop. With 300 bytes gone, position 450 becomes 150 and position 200 becomes 0.
    const std::size_t droppedBytes = text_.LineStart(count);
    text_.DropFirstLines(count);
    anchor_ = anchor_ > droppedBytes ? anchor_ - droppedBytes : 0;
    caret_ = caret_ > droppedBytes ? caret_ - droppedBytes : 0;
    UpdateScrollRange();
    Scroll(-1, static_cast<int>(firstLine > count ? firstLine - count : 0));
    Refresh();
}

void LogView::ReplaceText(LogBuffer text)
{
    text_ = std::move(text);
    // Positions in the old text mean nothing in the new one, so both go to its end.
    anchor_ = caret_ = text_.Size();
    UpdateScrollRange();
    const std::size_t last = std::min(text_.LineCount(), MostScrollableLines);
    Scroll(0, static_cast<int>(last > LinesOnScreen() ? last - LinesOnScreen() : 0));
    Refresh();
}

void LogView::ClearLog()
{
    text_.Clear();
    anchor_ = caret_ = 0;
    AfterEdit();
    ReturnFreedMemory();
}

void LogView::AfterEdit()
{
    anchor_ = std::min(anchor_, text_.Size());
    caret_ = std::min(caret_, text_.Size());
    UpdateScrollRange();
    Refresh();
}

void LogView::SetSelection(std::size_t anchor, std::size_t caret)
{
    // Both positions must stay within the text, since drawing, scrolling and the key handling look
    // up their lines without a further check.
    anchor_ = std::min(anchor, text_.Size());
    caret_ = std::min(caret, text_.Size());
    ShowPosition(caret_);
    Refresh();
}

void LogView::SelectAll()
{
    // The caret stays where it is seen: selecting a million lines moves nothing.
    anchor_ = 0;
    caret_ = text_.Size();
    OfferSelection();
    Refresh();
}

bool LogView::SelectFound(const LogSnapshot& searched, std::size_t begin, std::size_t end)
{
    std::size_t beginNow = 0;
    std::size_t endNow = 0;
    // Both ends must still exist in the present text. If either is gone the selection is left
    // untouched, and the window starts the search again on the text as it is now.
    if (!text_.PositionNow(searched, begin, beginNow) || !text_.PositionNow(searched, end, endNow))
        return false;
    SetSelection(beginNow, endNow);
    OfferSelection();
    return true;
}

void LogView::CopySelection()
{
    if (!HasSelection())
        return;
    // Opens the clipboard and closes it again on every way out of the method; it tests false when
    // another program holds the clipboard.
    wxClipboardLocker clipboard;
    if (!clipboard)
        return;
    // The clipboard takes ownership of the object. It is given a snapshot, so lines appended or
    // dropped later do not alter what is pasted.
    wxTheClipboard->SetData(
        new LogClipboardText(text_.Snapshot().Range(SelectionStart(), SelectionEnd())));
}

void LogView::OfferSelection()
{
    if (!HasSelection())
        return;
    wxTheClipboard->UsePrimarySelection(true);
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(
            new LogClipboardText(text_.Snapshot().Range(SelectionStart(), SelectionEnd())));
        wxTheClipboard->Close();
        // Set only once data was really handed over, as this tells the destructor that there is
        // something to let go.
        offeredPrimarySelection_ = true;
    }
    wxTheClipboard->UsePrimarySelection(false);
}

void LogView::CutSelection()
{
    if (!HasSelection())
        return;
    CopySelection();
    DeleteSelection();
}

void LogView::DeleteSelection()
{
    if (!HasSelection())
        return;
    const std::size_t start = SelectionStart();
    text_.Erase(start, SelectionEnd());
    // The text after the erased part now begins at start, so the caret stays at the place of the
    // cut.
    anchor_ = caret_ = start;
    AfterEdit();
}

void LogView::ShowPosition(std::size_t position)
{
    int firstColumn = 0;
    int firstLine = 0;
    GetViewStart(&firstColumn, &firstLine);
    const std::size_t line = text_.LineOf(position);
    const std::size_t onScreen = LinesOnScreen();
    int newLine = firstLine;
    if (line < static_cast<std::size_t>(firstLine))
        newLine = static_cast<int>(line);
    else if (line >= static_cast<std::size_t>(firstLine) + onScreen)
        newLine = static_cast<int>(line - onScreen + 1);

    const std::string bytes = text_.Line(line);
    const std::size_t column = ColumnOfByte(bytes, position - text_.LineStart(line));
    const std::size_t columnsOnScreen =
        static_cast<std::size_t>(std::max(1.0, GetClientSize().x / characterWidth_));
    // Sideways the view moves only when the column is outside it, and then puts the column in the
    // middle: with 80 columns on screen, column 200 makes 160 the first. Typing along a long line
    // thus does not scroll at each step.
    int newColumn = firstColumn;
    if (column < static_cast<std::size_t>(firstColumn) ||
        column >= static_cast<std::size_t>(firstColumn) + columnsOnScreen)
        newColumn =
            static_cast<int>(column > columnsOnScreen / 2 ? column - columnsOnScreen / 2 : 0);
    if (newLine != firstLine || newColumn != firstColumn)
        Scroll(newColumn, newLine);
}

std::size_t LogView::PositionAt(const wxPoint& point) const
{
    int firstColumn = 0;
    int firstLine = 0;
    GetViewStart(&firstColumn, &firstLine);
    // Integer division rounds towards zero, so -5 / 20 would give the top line itself. The
    // explicit -1 makes a drag above the window reach the line before it, and MoveCaret then
    // scrolls there.
    const long line = static_cast<long>(firstLine) + (point.y < 0 ? -1 : point.y / lineHeight_);
    const std::size_t clamped = static_cast<std::size_t>(
        std::clamp<long>(line, 0, static_cast<long>(text_.LineCount()) - 1));
    // Adding a half picks the nearest gap between characters: at a width of 8, x = 11 gives column
    // 1 and x = 13 gives column 2.
    const double column = firstColumn + std::max(0.0, std::floor(point.x / characterWidth_ + 0.5));
    const std::string bytes = text_.Line(clamped);
    return text_.LineStart(clamped) + ByteOfColumn(bytes, static_cast<std::size_t>(column));
}

void LogView::MoveCaret(std::size_t position, bool extendSelection)
{
    caret_ = std::min(position, text_.Size());
    if (!extendSelection)
        anchor_ = caret_;
    ShowPosition(caret_);
    Refresh();
}

std::size_t LogView::PreviousCharacter(std::size_t position) const
{
    // From the start of a line the step goes back over the line break to the end of the previous
    // line; at position 0 it stays. Within a line it goes by whole characters, which may be
    // several bytes long.
    const std::size_t line = text_.LineOf(position);
    const std::size_t lineStart = text_.LineStart(line);
    if (position == lineStart)
        return position > 0 ? position - 1 : 0;
    return lineStart + PreviousCharacterStart(text_.Line(line), position - lineStart);
}

std::size_t LogView::NextCharacter(std::size_t position) const
{
    const std::size_t line = text_.LineOf(position);
    const std::size_t lineStart = text_.LineStart(line);
    // At the end of a line one byte forward crosses the line break, and at the end of the text the
    // position stays.
    if (position >= text_.LineEnd(line))
        return std::min(position + 1, text_.Size());
    return lineStart + NextCharacterStart(text_.Line(line), position - lineStart);
}

void LogView::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    MoveCaret(PositionAt(event.GetPosition()), event.ShiftDown());
    // Kept as a column, not as a byte offset, so that Up and Down hold their place across lines
    // with multi-byte characters.
    wantedColumn_ = ColumnOfByte(text_.Line(text_.LineOf(caret_)),
                                 caret_ - text_.LineStart(text_.LineOf(caret_)));
    selecting_ = true;
    // With the mouse captured, motion and the release still arrive when the pointer has left the
    // window.
    if (!HasCapture())
        CaptureMouse();
}

void LogView::OnMotion(wxMouseEvent& event)
{
    if (!selecting_ || !event.LeftIsDown())
        return;
    // Past the top or bottom edge the view follows the pointer a line at a time.
    MoveCaret(PositionAt(event.GetPosition()), true);
}

void LogView::OnLeftUp(wxMouseEvent&)
{
    // The selection is offered once, at the end of the drag, not at each motion. After a lost
    // capture or a double click selecting_ is false, and nothing is offered here.
    if (selecting_)
        OfferSelection();
    selecting_ = false;
    if (HasCapture())
        ReleaseMouse();
}

void LogView::OnDoubleClick(wxMouseEvent& event)
{
    const std::size_t position = PositionAt(event.GetPosition());
    const std::size_t line = text_.LineOf(position);
    const std::size_t lineStart = text_.LineStart(line);
    const std::string bytes = text_.Line(line);
    const auto [begin, end] = WordAround(bytes, position - lineStart);
    // The anchor is set first and the caret then moved with extension on; without it MoveCaret
    // would pull the anchor along and leave nothing selected.
    anchor_ = lineStart + begin;
    MoveCaret(lineStart + end, true);
    OfferSelection();
}

void LogView::OnKeyDown(wxKeyEvent& event)
{
    const bool extend = event.ShiftDown();
    const bool control = event.ControlDown();
    const std::size_t line = text_.LineOf(caret_);
    const std::size_t lineStart = text_.LineStart(line);
    const auto toLine = [&](long target) {
        const std::size_t clamped = static_cast<std::size_t>(
            std::clamp<long>(target, 0, static_cast<long>(text_.LineCount()) - 1));
        return text_.LineStart(clamped) + ByteOfColumn(text_.Line(clamped), wantedColumn_);
    };
    const long pageLines = static_cast<long>(LinesOnScreen());
    // Like any text, the log selects all and copies from the keyboard whatever the menus allow.
    if (event.GetModifiers() == wxMOD_CONTROL &&
        (event.GetKeyCode() == 'A' || event.GetKeyCode() == 'C' ||
         event.GetKeyCode() == WXK_INSERT)) {
        if (event.GetKeyCode() == 'A')
            SelectAll();
        else
            CopySelection();
        return;
    }
    std::size_t target = caret_;
    bool keepColumn = false;
    switch (event.GetKeyCode()) {
        case WXK_LEFT:
            // Without Shift an arrow key first collapses a selection to its edge: with bytes 10 to
            // 20 selected, Left goes to 10 and Right to 20.
            target = !extend && HasSelection() ? SelectionStart() : PreviousCharacter(caret_);
            break;
        case WXK_RIGHT:
            target = !extend && HasSelection() ? SelectionEnd() : NextCharacter(caret_);
            break;
        case WXK_UP:
            target = toLine(static_cast<long>(line) - 1);
            keepColumn = true;
            break;
        case WXK_DOWN:
            target = toLine(static_cast<long>(line) + 1);
            keepColumn = true;
            break;
        case WXK_PAGEUP:
            target = toLine(static_cast<long>(line) - pageLines);
            keepColumn = true;
            break;
        case WXK_PAGEDOWN:
            target = toLine(static_cast<long>(line) + pageLines);
            keepColumn = true;
            break;
        case WXK_HOME:
            target = control ? 0 : lineStart;
            break;
        case WXK_END:
            target = control ? text_.Size() : text_.LineEnd(line);
            break;
        default:
            // Returning before MoveCaret matters: a key not handled here, such as Shift pressed
            // alone, would otherwise collapse the selection.
            event.Skip();
            return;
    }
    MoveCaret(target, extend);
    if (extend)
        OfferSelection();
    // Vertical moves leave the wanted column alone, so a caret at column 40 that passes a line of
    // 5 characters returns to 40 on the next long line.
    if (!keepColumn) {
        const std::size_t caretLine = text_.LineOf(caret_);
        wantedColumn_ = ColumnOfByte(text_.Line(caretLine), caret_ - text_.LineStart(caretLine));
    }
}

void LogView::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxRect area = GetUpdateRegion().GetBox();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.DrawRectangle(area);
    dc.SetFont(font_);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

    int firstColumn = 0;
    int firstLine = 0;
    GetViewStart(&firstColumn, &firstLine);
    const std::size_t top = static_cast<std::size_t>(firstLine);
    const std::size_t from = top + static_cast<std::size_t>(std::max(0, area.y) / lineHeight_);
    const std::size_t to =
        std::min(text_.LineCount(),
                 top + static_cast<std::size_t>(std::max(0, area.GetBottom()) / lineHeight_) + 1);
    for (std::size_t line = from; line < to; ++line)
        DrawLine(dc, line, static_cast<int>(line - top) * lineHeight_, firstColumn);

    if (HasFocus()) {
        const wxPoint caret = PointOfPosition(caret_);
        // The caret may be scrolled out of view, as the scroll bars do not move it.
        if (caret.y < -lineHeight_ || caret.y > GetClientSize().y)
            return;
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)));
        dc.DrawLine(caret.x, caret.y, caret.x, caret.y + lineHeight_);
    }
}

wxPoint LogView::PointOfPosition(std::size_t position) const
{
    int firstColumn = 0;
    int firstLine = 0;
    GetViewStart(&firstColumn, &firstLine);
    const std::size_t line = text_.LineOf(position);
    const std::size_t column = ColumnOfByte(text_.Line(line), position - text_.LineStart(line));
    // The product is rounded, not the width: 100 columns of 7.8 are 780 pixels, where a rounded
    // width would give 800. DrawLine computes x the same way, so the caret meets the characters.
    // Left of the view x is negative.
    return wxPoint(static_cast<int>(
                       std::lround((static_cast<double>(column) - firstColumn) * characterWidth_)),
                   static_cast<int>(static_cast<long>(line) - firstLine) * lineHeight_);
}

void LogView::DrawLine(wxDC& dc, std::size_t line, int y, int firstColumn) const
{
    const std::size_t start = text_.LineStart(line);
    const std::string bytes = text_.Line(line);
    const wxString shown = ShownCharacters(bytes);
    const std::size_t length = shown.length();

    // The selected columns of this line; a selected line break shows as one more column.
    std::size_t selectedFrom = length;
    // Both ends start at the line's length, an empty range, so a line without selection is drawn
    // wholly by the first drawColumns call below.
    std::size_t selectedTo = length;
    if (HasSelection() && SelectionStart() <= start + bytes.size() && SelectionEnd() > start) {
        // For a line of 10 single-byte characters starting at byte 100, a selection from 104 to
        // 115 gives columns 4 to 11, column 10 standing for the line break.
        selectedFrom = SelectionStart() > start ? ColumnOfByte(bytes, SelectionStart() - start) : 0;
        selectedTo = SelectionEnd() > start + bytes.size()
                         ? length + 1
                         : ColumnOfByte(bytes, SelectionEnd() - start);
    }
    const auto xOf = [&](std::size_t column) {
        return static_cast<int>(
            std::lround((static_cast<double>(column) - firstColumn) * characterWidth_));
    };
    if (selectedFrom < selectedTo) {
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
        // The highlight goes under the text, so it must be drawn before it. OnPaint has set a
        // transparent pen, which keeps the rectangle without an outline.
        dc.DrawRectangle(xOf(selectedFrom), y, xOf(selectedTo) - xOf(selectedFrom), lineHeight_);
    }

    const std::size_t visibleFrom = static_cast<std::size_t>(firstColumn);
    // The 2 extra columns cover one cut off at the right edge. However long the line, only the
    // characters in view are handed to DrawText.
    const std::size_t visibleTo =
        visibleFrom + static_cast<std::size_t>(GetClientSize().x / characterWidth_) + 2;
    const auto drawColumns = [&](std::size_t from, std::size_t to, const wxColour& colour) {
        from = std::max(from, visibleFrom);
        to = std::min({to, visibleTo, length});
        if (from >= to)
            return;
        dc.SetTextForeground(colour);
        // Columns index straight into shown, which therefore has to hold exactly one character for
        // each column.
        dc.DrawText(shown.Mid(from, to - from), xOf(from), y);
    };
    const wxColour normal = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    drawColumns(0, selectedFrom, normal);
    drawColumns(selectedFrom, selectedTo, wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    drawColumns(selectedTo, length, normal);
}

}  // namespace vantel
