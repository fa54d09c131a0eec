#include "cascaded_dialog.h"

#include "dialog_messages.h"

#include <wx/sizer.h>

namespace vistrel {
namespace {

constexpr int kCascadeStep = 20;
// Only the window thread opens dialogs, so a plain variable is enough.
wxPoint cascadePosition(80, 32);

}  // namespace

CascadedDialog::CascadedDialog(wxWindow* parent, const wxString& caption)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
}

CascadedDialog::~CascadedDialog()
{
    if (placed_)
        cascadePosition -= wxPoint(kCascadeStep, kCascadeStep);
}

void CascadedDialog::FitAndPlace()
{
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Move(cascadePosition);
    cascadePosition += wxPoint(kCascadeStep, kCascadeStep);
    placed_ = true;
}

void CascadedDialog::Refuse(const wxString& message, wxWindow* field)
{
    ShowPlainMessage(this, message);
    if (field)
        field->SetFocus();
}

}  // namespace vistrel
