#include "tests/support/modal_dialog_recorder.h"

#include "suite/gui/error_box.h"
#include "suite/gui/progress_window.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

ModalDialogRecorder::ModalDialogRecorder(int answerId) : answer(answerId)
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
    for (const auto& dialog : dialogs)
        messages.push_back(dialog.message);
    return messages;
}

int ModalDialogRecorder::Enter(wxDialog* dialog)
{
    // A progress window is no question to the user: it runs its own work and closes itself.
    if (dialog->GetName() == ProgressWindowName)
        return wxID_NONE;
    RecordedDialog record;
    record.title = dialog->GetTitle();
    record.rect = dialog->GetRect();
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
        record.message = box->GetMessage();
    } else if (auto* error = dynamic_cast<ErrorBox*>(dialog)) {
        // Its text is wrapped for the screen; the message is what the program said.
        record.message = error->Message();
        record.buttons.push_back(error->ButtonLabel());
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
    dialogs.push_back(record);
    return respond ? respond(*dialog) : answer;
}

void ModalDialogRecorder::Exit(wxDialog*) {}
