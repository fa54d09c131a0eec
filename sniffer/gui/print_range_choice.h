#pragma once
// The print dialog's choice between the whole log and the selection. wxWidgets offers GTK's
// dialog neither a "Selection" choice nor a way to learn it was chosen, and pre-fills a page
// range; while this object lives, the dialog of the printing that runs offers "Selection"
// (chosen in advance when the log has one), shows no page range, and the printout can ask
// which of the two the user chose.

#include <wx/modalhook.h>

#include <memory>

namespace vantel {

class PrintRangeChoice : public wxModalDialogHook {
public:
    explicit PrintRangeChoice(bool hasSelection);
    ~PrintRangeChoice() override;
    PrintRangeChoice(const PrintRangeChoice&) = delete;
    PrintRangeChoice& operator=(const PrintRangeChoice&) = delete;

    /// True when the user chose "Selection" in the dialog; asked once printing has begun.
    bool SelectionChosen() const;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    struct PendingDialog;
    static int AdjustPrintDialog(void* data);

    bool hasSelection_;
    std::unique_ptr<PendingDialog> pending_;
    void* operation_ = nullptr;  ///< GTK's print operation while its dialog runs
};

}  // namespace vantel
