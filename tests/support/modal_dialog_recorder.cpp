#include "tests/support/modal_dialog_recorder.h"

#include "suite/gui/progress_window.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

ModalDialogRecorder::ModalDialogRecorder(int answerId) : answer_(answerId)
{
    Register();
}

ModalDialogRecorder::~ModalDialogRecorder()
{
    Unregister();
}

std::vector<wxString> ModalDialogRecorder::Messages() const
{
    std::vector<wxString> messages;
    for (const auto& dialog : dialogs_)
        messages.push_back(dialog.message);
    return messages;
}

int ModalDialogRecorder::Enter(wxDialog* dialog)
{
    // A progress window is no question to the user: it runs its own work and closes itself.
    if (dialog->GetName() == suite::ProgressWindowName)
        return wxID_NONE;
    RecordedDialog record;
    record.title = dialog->GetTitle();
    record.rect = dialog->GetRect();
    auto* box = dynamic_cast<suite::MessageWindow*>(dialog);
    if (box != nullptr) {
        // Its text is wrapped for the screen; the message is what the program said.
        record.message = box->Text();
        record.buttons = box->ButtonLabels();
        record.icon = box->Icon();
        record.buttonSet = box->Buttons();
    } else if (auto* standard = dynamic_cast<wxMessageDialogBase*>(dialog)) {
        record.message = standard->GetMessage();
    } else {
        for (wxWindow* child : dialog->GetChildren()) {
            if (auto* text = dynamic_cast<wxStaticText*>(child)) {
                if (!record.message.empty())
                    record.message += "\n";
                record.message += text->GetLabel();
            } else if (auto* button = dynamic_cast<wxButton*>(child)) {
                record.buttons.push_back(button->GetLabel());
            }
        }
    }
    // Recorded before it is answered: the responder may look at what was shown so far.
    dialogs_.push_back(record);
    const std::size_t index = dialogs_.size() - 1;
    const int given = respond_ ? respond_(*dialog) : answer_;
    if (box != nullptr)
        dialogs_[index].count = box->Count();
    return given;
}

void ModalDialogRecorder::Exit(wxDialog*) {}
