#pragma once
// Printing the log: its lines (or the selected text) in the log's fixed-pitch font, page after
// page, on the printer the print dialog chose.

#include <wx/print.h>

#include <string>
#include <vector>

class LogPrintout : public wxPrintout {
public:
    /// `text` is printed as lines split at '\n'.
    explicit LogPrintout(const std::string& text);

    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool OnPrintPage(int page) override;

private:
    std::vector<wxString> lines_;
    int linesPerPage_ = 1;
    int pages_ = 1;
};
