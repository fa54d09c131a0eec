#include "log_view.h"

#include <wx/settings.h>

#include <algorithm>

LogView::LogView(wxWindow* parent) : wxStyledTextCtrl(parent, wxID_ANY)
{
    const wxFont font(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE).FaceName("Courier"));
    StyleSetFont(wxSTC_STYLE_DEFAULT, font);
    StyleClearAll();
    SetEOLMode(wxSTC_EOL_LF);
    SetMarginWidth(1, 0);
    // Nothing listens for modifications, and each notification would copy the inserted text
    // into a wide string: seconds for a batch of megabytes.
    SetModEventMask(0);
    SetUndoCollection(false);  // a log has nothing to undo, and an undo history would double its memory
    SetUseHorizontalScrollBar(true);
    SetUseVerticalScrollBar(true);
    SetScrollWidthTracking(true);
    SetReadOnly(true);
}

void LogView::AppendBatch(const std::string& text, std::size_t maxLines)
{
    if (text.empty()) return;
    const bool atEnd = GetFirstVisibleLine() + LinesOnScreen() >= GetLineCount() - 1;
    // The text buffer otherwise grows by a sixth at a time, copying the whole log each time:
    // doubling keeps those copies rare on a log of millions of lines.
    const std::size_t needed = static_cast<std::size_t>(GetTextLength()) + text.size();
    if (needed > reserved_) {
        reserved_ = std::max<std::size_t>(needed * 2, 1 << 20);
        Allocate(static_cast<int>(std::min<std::size_t>(reserved_, 0x7fffffff)));
    }
    SetReadOnly(false);
    AppendTextRaw(text.data(), static_cast<int>(text.size()));
    if (maxLines > 0 && LogLineCount() > maxLines) {
        const int drop = static_cast<int>(LogLineCount() - maxLines);
        DeleteRange(0, PositionFromLine(drop));
    }
    SetReadOnly(true);
    if (atEnd) ScrollToLine(GetLineCount());
}

void LogView::ClearLog()
{
    SetReadOnly(false);
    ClearAll();
    SetReadOnly(true);
}

std::size_t LogView::LogLineCount() const
{
    const int lines = GetLineCount();
    if (GetTextLength() == 0) return 0;
    const bool endsWithBreak = GetLineLength(lines - 1) == 0;
    return static_cast<std::size_t>(endsWithBreak ? lines - 1 : lines);
}

bool LogView::HasSelection() const
{
    return GetSelectionStart() != GetSelectionEnd();
}

std::string LogView::LogText() const
{
    const wxCharBuffer raw = const_cast<LogView*>(this)->GetTextRaw();
    return std::string(raw.data(), raw.length());
}

std::string LogView::SelectedLogText() const
{
    const wxCharBuffer raw = const_cast<LogView*>(this)->GetSelectedTextRaw();
    return std::string(raw.data(), raw.length());
}

void LogView::CutSelection()
{
    SetReadOnly(false);
    Cut();
    SetReadOnly(true);
}

void LogView::DeleteSelection()
{
    SetReadOnly(false);
    Clear();
    SetReadOnly(true);
}

bool LogView::FindAndSelect(const wxString& text, bool down, bool matchCase, bool wholeWord)
{
    if (text.empty()) return false;
    int flags = 0;
    if (matchCase) flags |= wxSTC_FIND_MATCHCASE;
    if (wholeWord) flags |= wxSTC_FIND_WHOLEWORD;
    int end = 0;
    // Scintilla searches backwards when the start lies after the end.
    const int found = down ? FindText(GetSelectionEnd(), GetTextLength(), text, flags, &end)
                           : FindText(GetSelectionStart(), 0, text, flags, &end);
    if (found < 0) return false;
    SetSelection(found, end);
    EnsureCaretVisible();
    return true;
}
