/*
 * Builds the window's controls once, in the constructor, and keeps no pointers to them: each
 * control belongs to its wxWidgets parent, which deletes it. The settings are used only during
 * construction. Done merely hides the window, so the same instance can be shown again.
 */
#include "organizer_window.h"

#include "sniffer_settings.h"

#include <wx/button.h>
#include <wx/filepicker.h>
#include <wx/filename.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/stdpaths.h>
#include <wx/treectrl.h>

OrganizerWindow::OrganizerWindow(wxWindow* parent, SnifferSettings* settings)
    : wxFrame(parent, wxID_ANY, "Vantel Capture Organizer", wxDefaultPosition, wxSize(560, 420))
{
    wxString folder = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPathWithSep();
    if (settings) {
        // Stored as UTF-8 and decoded the same way below, so a path with non-ASCII letters
        // survives the round trip.
        if (settings->captureFolder.empty()) settings->captureFolder = std::string(folder.utf8_str());
        folder = wxString::FromUTF8(settings->captureFolder);
    }
    auto* panel = new wxPanel(this);
    auto* picker = new wxDirPickerCtrl(panel, wxID_ANY, folder, "Folder to organize", wxDefaultPosition,
                                       wxDefaultSize, wxDIRP_USE_TEXTCTRL);
    auto* tree = new wxTreeCtrl(panel, wxID_ANY);
    auto* group = new wxButton(panel, wxID_ANY, "Group by MD5 hash");
    auto* done = new wxButton(panel, wxID_ANY, "Done");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(group);
    buttons->AddStretchSpacer();
    buttons->Add(done);
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(picker, 0, wxEXPAND | wxALL, 6);
    // Proportion 1 gives the tree all the spare height; the rows above and below keep their own.
    layout->Add(tree, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
    layout->Add(buttons, 0, wxEXPAND | wxALL, 6);
    panel->SetSizer(layout);
    CreateStatusBar(2);
    done->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Hide(); });
}
