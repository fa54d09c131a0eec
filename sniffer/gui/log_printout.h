#pragma once
// Printing the log: its lines (or the selected text) in the log's fixed-pitch font, page after
// page, on the printer the print dialog chose.

#include "sniffer/logbuffer/log_snapshot.h"

#include <wx/print.h>

#include <cstddef>
#include <vector>

namespace vantel {

class LogPrintout : public wxPrintout {
public:
    /// `text` is printed as lines split at '\n'; each page reads only its own lines, so
    /// printing a log of millions of lines starts at once.
    explicit LogPrintout(LogSnapshot text);

    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool OnPrintPage(int page) override;

private:
    wxString Line(std::size_t line) const;

    LogSnapshot text_;
    std::vector<std::size_t> lineStarts_;
    int linesPerPage_ = 1;
    int pages_ = 1;
};

}  // namespace vantel
