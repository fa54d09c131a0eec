#pragma once

#include "mapper/gui/dialogs/cascaded_dialog.h"

#include "mapper/transfer/transfer_job.h"
#include "suite/gui/worker_task.h"

#include <memory>

class wxButton;
class wxStaticText;

namespace vistrel {

/// "Transferir a dispositivo" while the project is served to a device over the network. The
/// exchange starts when the dialog opens and runs on a worker; the text says how far it is
/// ("Esperando conexión . . .", "Transfiriendo imagen 12 de 40 (23,4 MB)", "Operación
/// concluída" or "Error en la operación: ..."). The button reads "Cancelar" while the exchange
/// runs and "OK" once it has ended; the button, Esc and the close box stop an exchange still
/// running (within about a second, even against a silent device) and close the dialog.
class TransferProgressDialog : public CascadedDialog {
public:
    TransferProgressDialog(wxWindow* owner, TransferJob job);
    ~TransferProgressDialog() override;

    wxStaticText* StateText() const { return state_; }
    wxButton* CloseButton() const { return close_; }
    /// True while the exchange runs.
    bool IsTransferring() const;

private:
    void OnInit(wxInitDialogEvent& event);
    void OnClose(wxCommandEvent& event);
    void OnFinished(const suite::TaskResult<>& result);
    void ShowState(const wxString& text);

    TransferJob job_;
    std::unique_ptr<suite::WorkerTask<>> task_;
    wxStaticText* state_ = nullptr;
    wxButton* close_ = nullptr;
};

}  // namespace vistrel
