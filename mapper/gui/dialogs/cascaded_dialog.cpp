/*
 * Lays out dialogs and staggers them on the screen through one shared position. FitAndPlace takes
 * the current position and advances it, and the destructor moves it back, so nested dialogs must
 * be destroyed in reverse order of opening for the places to match.
 */
#include "mapper/gui/dialogs/cascaded_dialog.h"

#include "suite/gui/messages.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace vistrel {
namespace {

constexpr int CascadeStep = 20;
// Only the window thread opens dialogs, so a plain variable is enough.
wxPoint cascadePosition(80, 32);

}  // namespace

CascadedDialog::CascadedDialog(wxWindow* parent, const wxString& caption)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{}

CascadedDialog::~CascadedDialog()
{
    // A dialog that never reached FitAndPlace did not advance the position and must not move it
    // back.
    if (placed_)
        cascadePosition -= wxPoint(CascadeStep, CascadeStep);
}

void CascadedDialog::LayOutWithOkCancel(wxSizer* fields)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, "Aceptar");
    ok->SetDefault();
    buttons->Add(ok);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancelar"), 0, wxLEFT, 8);

    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(fields, 1, wxEXPAND | wxALL, 10);
    layout->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(layout);
}

void CascadedDialog::FitAndPlace()
{
    // The size has to come from a finished layout, so LayOutWithOkCancel runs before this.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Move(cascadePosition);
    cascadePosition += wxPoint(CascadeStep, CascadeStep);
    placed_ = true;
}

void CascadedDialog::Refuse(const wxString& message, wxWindow* field)
{
    suite::ShowMessage({.text = message, .owner = this});
    if (field)
        field->SetFocus();
}

}  // namespace vistrel
