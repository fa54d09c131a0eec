#pragma once

#include <wx/dialog.h>

namespace vistrel {

/// Base of Vistrel's modal dialogs. Each opens at a process-wide place that starts at (80, 32)
/// on the screen and moves 20 pixels right and down while the dialog is open, so a dialog
/// opened from another one lies beside it, not over it; the place steps back when it closes.
class CascadedDialog : public wxDialog {
public:
    CascadedDialog(wxWindow* parent, const wxString& caption);
    ~CascadedDialog() override;

protected:
    /// Puts `fields` above the "Aceptar" (default) and "Cancelar" buttons as the dialog's
    /// layout.
    void LayOutWithOkCancel(wxSizer* fields);

    /// Sizes the dialog to its sizer and takes the next place; call at the end of the
    /// derived constructor.
    void FitAndPlace();

    /// Shows a refusal in a plain box (empty title, OK) and puts the focus on `field` when one
    /// is named; the dialog stays open.
    void Refuse(const wxString& message, wxWindow* field);

private:
    bool placed_ = false;
};

}  // namespace vistrel
