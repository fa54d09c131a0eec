#pragma once
// Steps on GTK's own print dialog while it is up. The printer and output file are preset the
// way a user's last choices are remembered (in the print settings the dialog opens with); the
// range and the Print button are worked through the dialog's own widgets, since pointer and
// keys sent through XTest do not reach a dialog GTK runs in its own loop under Xvfb.

#include <wx/dialog.h>
#include <wx/timer.h>

#include <filesystem>
#include <string>

/// What the dialog showed when it came up.
struct PrintDialogOffer {
    bool found = false;            ///< the dialog came up with its range choices
    bool selectionShown = false;   ///< "Selection" is offered
    bool selectionChosen = false;  ///< ... and chosen in advance
    bool pageRangeShown = true;    ///< a page range field is offered
};

/// Called as `dialog` (wxWidgets' GTK print dialog) is about to run: it will open on the
/// "Print to File" printer writing a PDF to `pdf`.
void PresetPrintToPdf(wxDialog& dialog, const std::filesystem::path& pdf);

/// Waits (while GTK's loop runs the dialog) for the print dialog and its printer, notes what
/// it offers, chooses "Selection" or "All Pages" and presses Print; gives up with Cancel after
/// ten seconds. Start it before the dialog runs.
class PrintDialogDriver {
public:
    PrintDialogDriver();
    void ChooseRangeAndPrint(bool selection);
    const PrintDialogOffer& Offer() const { return offer_; }

private:
    void Poll();

    wxTimer timer_;
    int polls_ = 0;
    int readyPolls_ = 0;
    bool selection_ = false;
    PrintDialogOffer offer_;
};

/// The text pdftotext reads from `pdf`, or a note saying why there is none.
std::string PdfText(const std::filesystem::path& pdf);
