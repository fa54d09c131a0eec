#pragma once

#include "mapper/gui/dialogs/cascaded_dialog.h"

class wxRadioButton;

namespace vistrel {

/// "Transferir a dispositivo": over the network ("TCP/IP") or onto the device's memory card
/// ("Copia de archivos"). Starts with the choice last accepted in this run (the network the
/// first time) and remembers the accepted one.
class TransferMethodDialog : public CascadedDialog {
public:
    explicit TransferMethodDialog(wxWindow* owner);

    /// The accepted choice (after OK).
    bool OverNetwork() const { return overNetwork_; }

    wxRadioButton* NetworkChoice() const { return network_; }
    wxRadioButton* CopyChoice() const { return copy_; }

private:
    void OnOk(wxCommandEvent& event);

    bool overNetwork_ = true;
    wxRadioButton* network_ = nullptr;
    wxRadioButton* copy_ = nullptr;
};

}  // namespace vistrel
