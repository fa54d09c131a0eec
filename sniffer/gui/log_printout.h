#pragma once
// Printing the log: its lines (or the selected text) in the log's fixed-pitch font, page after
// page, on the printer the print dialog chose.

#include "sniffer/logbuffer/log_snapshot.h"

#include <wx/print.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace vantel {

class LogPrintout : public wxPrintout {
public:
    /// Prints `whole`, or `selection` when `selectionChosen` says so once printing begins (the
    /// print dialog decides). The text is printed as lines split at '\n'; each page reads only
    /// its own lines, so printing a log of millions of lines starts at once.
    LogPrintout(LogSnapshot whole, LogSnapshot selection, std::function<bool()> selectionChosen);

    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool OnPrintPage(int page) override;

private:
    wxString Line(std::size_t line) const;
    void FindLineStarts();

    LogSnapshot text_;
    LogSnapshot selection_;
    std::function<bool()> selectionChosen_;
    std::vector<std::size_t> lineStarts_;
    int linesPerPage_ = 1;
    int pages_ = 1;
};

}  // namespace vantel
