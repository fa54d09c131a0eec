/*
 * Lays out the window and, on request, fills in a target and brings the window forward. The
 * constructor keeps no pointers; OpenFor finds the fields again by the window names given at
 * creation, so the names in both places must match.
 */
#include "whois_window.h"

#include "whois_services.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

WhoisWindow::WhoisWindow(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, "Vantel WhoIs", wxDefaultPosition, wxSize(640, 420),
              wxDEFAULT_FRAME_STYLE | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT)
{
    auto* panel = new wxPanel(this);
    auto* target = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "txtTarget");
    auto* server = new wxComboBox(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                  wxDefaultValidator, "cbServer");
    // Entries keep the presets' order, so the selection below makes the first preset the default;
    // it needs at least one preset.
    for (const WhoisService& service : PresetWhoisServices())
        server->Append(wxString::FromUTF8(WhoisServiceText(service)));
    server->SetSelection(0);
    // URL detection marks addresses in the text as links; on Windows it needs the rich control.
    auto* result = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_AUTO_URL, wxDefaultValidator,
                                  "mnResult");
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(new wxStaticText(panel, wxID_ANY, "Target"), 0, wxLEFT | wxTOP, 6);
    layout->Add(target, 0, wxEXPAND | wxALL, 6);
    layout->Add(new wxStaticText(panel, wxID_ANY, "WhoIs Service"), 0, wxLEFT, 6);
    layout->Add(server, 0, wxEXPAND | wxALL, 6);
    layout->Add(result, 1, wxEXPAND | wxALL, 6);
    panel->SetSizer(layout);
    CreateStatusBar(1);
    SetStatusText("Select WhoIs Server");
}

void WhoisWindow::OpenFor(const wxString& target)
{
    // ChangeValue, unlike SetValue, sends no text event. The search covers this window only, so a
    // control of the same name elsewhere is not touched.
    if (auto* field = dynamic_cast<wxTextCtrl*>(FindWindowByName("txtTarget", this))) field->ChangeValue(target);
    if (auto* result = dynamic_cast<wxTextCtrl*>(FindWindowByName("mnResult", this))) result->Clear();
    Show();
    Raise();
}
