/*
 * Prints a text snapshot by line number. OnPreparePrinting chooses the text, indexes its line
 * starts and works out how many lines fit a page; OnPrintPage then turns a page number into a
 * range of lines and draws them. Both must use the same font, scale and margin, or the page count
 * would not match what is drawn.
 */
#include "sniffer/gui/log_printout.h"

#include "sniffer/gui/log_font.h"
#include "sniffer/gui/log_line_columns.h"

#include <wx/dc.h>

#include <algorithm>
#include <cstring>

namespace vantel {

namespace {

// The log's own font, so the dump's columns line up on paper as on screen.
wxFont PrintFont()
{
    return LogFont();
}

constexpr int MarginMillimetres = 15;

}  // namespace

LogPrintout::LogPrintout(LogSnapshot whole, LogSnapshot selection,
                         std::function<bool()> selectionChosen)
    : wxPrintout("Vantel"),
      text_(std::move(whole)),
      selection_(std::move(selection)),
      selectionChosen_(std::move(selectionChosen))
{}

void LogPrintout::FindLineStarts()
{
    lineStarts_.clear();
    // Empty text has no lines at all, while any other text starts one at 0.
    if (text_.Size() > 0)
        lineStarts_.push_back(0);
    std::size_t pieceStart = 0;
    for (const LogPiece& piece : text_.Pieces()) {
        const char* bytes = piece.View().data();
        // The search length shrinks as `at` advances and reaches zero when a newline ends the
        // piece, which ends the loop. `pieceStart` turns offsets within a piece into offsets in
        // the whole text.
        for (const char* at = bytes;
             (at = static_cast<const char*>(std::memchr(at, '\n', piece.length - (at - bytes))));) {
            ++at;
            const std::size_t next = pieceStart + static_cast<std::size_t>(at - bytes);
            // A newline at the very end opens no further line: "a\nb\n" gives the starts 0 and 2,
            // not 4.
            if (next < text_.Size())
                lineStarts_.push_back(next);
        }
        pieceStart += piece.length;
    }
}

wxString LogPrintout::Line(std::size_t line) const
{
    const std::size_t begin = lineStarts_[line];
    // A line ends one byte before the next start, which leaves out its newline. The last line has
    // no next start, so its newline, if present, is removed separately.
    std::size_t end = line + 1 < lineStarts_.size() ? lineStarts_[line + 1] - 1 : text_.Size();
    if (line + 1 == lineStarts_.size() && end > begin && text_.ByteAt(end - 1) == '\n')
        --end;
    return ShownCharacters(text_.Text(begin, end));
}

void LogPrintout::OnPreparePrinting()
{
    // Must come before FindLineStarts, since the line starts are valid only for the text they were
    // found in.
    if (selectionChosen_ && selectionChosen_())
        text_ = selection_;
    FindLineStarts();
    wxDC* dc = GetDC();
    if (dc == nullptr)
        return;
    // The scale has to be set before measuring, because the line height and page rectangle are in
    // logical units.
    MapScreenSizeToPage();
    dc->SetFont(PrintFont());
    const wxRect page = GetLogicalPageRect();
    const int lineHeight = std::max(1, dc->GetCharHeight());
    int pageWidthMm = 0;
    int pageHeightMm = 0;
    GetPageSizeMM(&pageWidthMm, &pageHeightMm);
    // Takes off the top and bottom margins: a page 2970 units and 297 mm high loses 300, leaving
    // 2670. At 40 units a line, 66 lines fit.
    const int usable =
        page.height - (pageHeightMm > 0 ? page.height * 2 * MarginMillimetres / pageHeightMm : 0);
    linesPerPage_ = std::max(1, usable / lineHeight);
    // Rounds up, so 133 lines at 66 a page make 3 pages; an empty text still gives one blank page.
    pages_ = std::max<int>(
        1, static_cast<int>((lineStarts_.size() + linesPerPage_ - 1) / linesPerPage_));
}

bool LogPrintout::HasPage(int page)
{
    return page >= 1 && page <= pages_;
}

void LogPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = 1;
    *maxPage = pages_;
    *pageFrom = 1;
    *pageTo = pages_;
}

bool LogPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (dc == nullptr)
        return false;
    MapScreenSizeToPage();
    dc->SetFont(PrintFont());
    dc->SetTextForeground(*wxBLACK);
    const wxRect area = GetLogicalPageRect();
    int pageWidthMm = 0;
    int pageHeightMm = 0;
    GetPageSizeMM(&pageWidthMm, &pageHeightMm);
    const int margin = pageHeightMm > 0 ? area.height * MarginMillimetres / pageHeightMm : 0;
    const int lineHeight = std::max(1, dc->GetCharHeight());
    // Pages count from 1. With 66 lines a page, page 3 starts at line index 132, and the limit
    // below stops it at the last line.
    const std::size_t first =
        static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(linesPerPage_);
    const std::size_t last =
        std::min(lineStarts_.size(), first + static_cast<std::size_t>(linesPerPage_));
    int y = area.y + margin;
    for (std::size_t i = first; i < last; ++i, y += lineHeight)
        dc->DrawText(Line(i), area.x + margin, y);
    return true;
}

}  // namespace vantel
