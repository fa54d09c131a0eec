/*
 * Builds a small modal dialog from stacked texts and an OK button, and returns once the user has
 * closed it.
 */
#include "sniffer/gui/about_box.h"

#include "suite_version.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace vantel {

void ShowAboutBox(wxWindow* parent)
{
    wxDialog box(parent, wxID_ANY, "About Vantel");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(&box, wxID_ANY, "Vantel"), 0, wxALL, 10);
    sizer->Add(new wxStaticText(&box, wxID_ANY, SuiteFileVersion), 0, wxLEFT | wxRIGHT, 10);
    sizer->Add(
        new wxStaticText(&box, wxID_ANY,
                         "Listens on a TCP or UDP port or for ICMP messages and logs every event."),
        0, wxALL, 10);
    sizer->Add(box.CreateStdDialogButtonSizer(wxOK), 0, wxALL | wxALIGN_CENTRE, 10);
    // Fitting comes before Centre, which needs the final size. The controls made with new belong
    // to box and go with it.
    box.SetSizerAndFit(sizer);
    box.Centre();
    box.ShowModal();
}

}  // namespace vantel
