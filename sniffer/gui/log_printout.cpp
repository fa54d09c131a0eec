#include "log_printout.h"

#include <wx/dc.h>

#include <algorithm>

namespace {

wxFont PrintFont()
{
    return wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE).FaceName("Courier"));
}

constexpr int kMarginMillimetres = 15;

}  // namespace

LogPrintout::LogPrintout(const std::string& text) : wxPrintout("Vantel")
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines_.push_back(wxString::FromUTF8(text.data() + start, end - start));
        start = end + 1;
    }
}

void LogPrintout::OnPreparePrinting()
{
    wxDC* dc = GetDC();
    if (dc == nullptr) return;
    MapScreenSizeToPage();
    dc->SetFont(PrintFont());
    const wxRect page = GetLogicalPageRect();
    const int lineHeight = std::max(1, dc->GetCharHeight());
    int pageWidthMm = 0;
    int pageHeightMm = 0;
    GetPageSizeMM(&pageWidthMm, &pageHeightMm);
    const int usable = page.height - (pageHeightMm > 0 ? page.height * 2 * kMarginMillimetres / pageHeightMm : 0);
    linesPerPage_ = std::max(1, usable / lineHeight);
    pages_ = std::max<int>(1, static_cast<int>((lines_.size() + linesPerPage_ - 1) / linesPerPage_));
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
    if (dc == nullptr) return false;
    MapScreenSizeToPage();
    dc->SetFont(PrintFont());
    dc->SetTextForeground(*wxBLACK);
    const wxRect area = GetLogicalPageRect();
    int pageWidthMm = 0;
    int pageHeightMm = 0;
    GetPageSizeMM(&pageWidthMm, &pageHeightMm);
    const int margin = pageHeightMm > 0 ? area.height * kMarginMillimetres / pageHeightMm : 0;
    const int lineHeight = std::max(1, dc->GetCharHeight());
    const std::size_t first = static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(linesPerPage_);
    const std::size_t last = std::min(lines_.size(), first + static_cast<std::size_t>(linesPerPage_));
    int y = area.y + margin;
    for (std::size_t i = first; i < last; ++i, y += lineHeight) dc->DrawText(lines_[i], area.x + margin, y);
    return true;
}
