/*
 * Asks which way a project goes to the device. The dialog starts from the remembered choice, and
 * OnOk writes the new one both to its own member, for the caller, and back to the remembered
 * choices.
 */
#include "mapper/gui/dialogs/transfer_method_dialog.h"

#include "mapper/gui/dialogs/remembered_choices.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace vistrel {

TransferMethodDialog::TransferMethodDialog(wxWindow* owner)
    : CascadedDialog(owner, "Transferir a dispositivo"),
      overNetwork_(Remembered().transferOverNetwork)
{
    auto* method =
        new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8("Método de transferencia"));
    network_ = new wxRadioButton(method->GetStaticBox(), wxID_ANY, "TCP/IP", wxDefaultPosition,
                                 wxDefaultSize, wxRB_GROUP);
    copy_ = new wxRadioButton(method->GetStaticBox(), wxID_ANY, "Copia de archivos");
    (overNetwork_ ? network_ : copy_)->SetValue(true);
    method->Add(network_, 0, wxALL, 6);
    method->Add(copy_, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);

    LayOutWithOkCancel(method);
    Bind(wxEVT_BUTTON, &TransferMethodDialog::OnOk, this, wxID_OK);
    FitAndPlace();
}

void TransferMethodDialog::OnOk(wxCommandEvent&)
{
    // Only OK gets here, so a cancelled dialog leaves the remembered method as it was. Reading one
    // button is enough because the two form a group.
    overNetwork_ = network_->GetValue();
    Remembered().transferOverNetwork = overNetwork_;
    EndModal(wxID_OK);
}

}  // namespace vistrel
