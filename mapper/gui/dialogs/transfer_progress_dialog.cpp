#include "mapper/gui/dialogs/transfer_progress_dialog.h"

#include "suite/gui/utf8_text.h"

#include "mapper/transfer/serve_project.h"
#include "suite/gui/worker_task.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace vistrel {

using suite::ToWx;
namespace {

// Control characters of a text that came from the device, shown as \xNN.
std::string Printable(const std::string& text)
{
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            static constexpr char HexDigitChars[] = "0123456789abcdef";
            shown += {'\\', 'x', HexDigitChars[byte >> 4], HexDigitChars[byte & 15]};
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace

TransferProgressDialog::TransferProgressDialog(wxWindow* owner, TransferJob job)
    : CascadedDialog(owner, "Transferir a dispositivo"), job_(std::move(job))
{
    // Wide enough for every progress text, so the dialog does not jump while it runs; a longer
    // error (a long name the device asked for) loses its middle, and its tooltip shows it whole.
    state_ = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(transfer_text::Waiting),
                              wxDefaultPosition, wxSize(480, -1),
                              wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_MIDDLE);
    close_ = new wxButton(this, wxID_CANCEL, "Cancelar");

    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(state_, 1, wxEXPAND | wxALL, 12);
    layout->Add(close_, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizer(layout);
    Bind(wxEVT_INIT_DIALOG, &TransferProgressDialog::OnInit, this);
    // Esc and the close box arrive as this button too.
    Bind(wxEVT_BUTTON, &TransferProgressDialog::OnClose, this, wxID_CANCEL);
    FitAndPlace();
}

TransferProgressDialog::~TransferProgressDialog() = default;

bool TransferProgressDialog::IsTransferring() const
{
    return task_ && task_->IsRunning();
}

void TransferProgressDialog::OnInit(wxInitDialogEvent& event)
{
    event.Skip();
    auto work = [job = job_](suite::CancelToken& cancel, suite::ProgressSink& progress) {
        ServeProject(job, cancel, progress);
    };
    suite::WorkerTask<>::Handlers handlers;
    handlers.progress = [this](const suite::Progress& progress) {
        ShowState(ToWx(progress.text));
    };
    handlers.finished = [this](const suite::TaskResult<>& result) {
        OnFinished(result);
    };
    task_ = std::make_unique<suite::WorkerTask<>>(*this, std::move(work), std::move(handlers));
}

void TransferProgressDialog::OnFinished(const suite::TaskResult<>& result)
{
    if (result.outcome == suite::TaskOutcome::Cancelled)
        return;
    if (result.outcome == suite::TaskOutcome::Done) {
        ShowState(wxString::FromUTF8("Operación concluída"));
    } else {
        // The text may hold a name the device sent.
        ShowState(wxString::FromUTF8("Error en la operación: ") + ToWx(Printable(result.error)));
        state_->SetToolTip(state_->GetLabelText());
    }
    close_->SetLabel("OK");
}

void TransferProgressDialog::ShowState(const wxString& text)
{
    // As it stands: an "&" in a name is no mnemonic.
    state_->SetLabelText(text);
    Layout();
}

void TransferProgressDialog::OnClose(wxCommandEvent&)
{
    // Cancels an exchange still running and waits for its worker; the exchange wakes from any
    // wait at once, so this takes well under a second.
    task_.reset();
    EndModal(wxID_CANCEL);
}

}  // namespace vistrel
