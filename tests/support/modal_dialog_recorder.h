#pragma once
// Catches every modal dialog the program opens (the suite's message boxes, its own dialogs, file
// dialogs) while the recorder lives: the dialog is never shown, its texts are recorded and
// ShowModal returns the answer the test chose. Several recorders may not live at once. The
// suite's progress window is let through: it is shown and runs its work as for a user.

#include "suite/gui/message_window.h"

#include <wx/gdicmn.h>
#include <wx/modalhook.h>
#include <wx/string.h>

#include <functional>
#include <vector>

struct RecordedDialog {
    wxString title;
    wxString message;  // the message of a message box, or its static texts joined by "\n"
    std::vector<wxString> buttons;
    wxRect rect;  // where the dialog would have appeared
    // A message box's icon and buttons, and how often its message was raised while it was
    // open (counted until the answer was given).
    suite::MessageIcon icon = suite::MessageIcon::None;
    suite::MessageButtons buttonSet = suite::MessageButtons::Ok;
    int count = 1;
};

class ModalDialogRecorder : public wxModalDialogHook {
public:
    explicit ModalDialogRecorder(int answer = wxID_OK);
    ~ModalDialogRecorder() override;
    ModalDialogRecorder(const ModalDialogRecorder&) = delete;
    ModalDialogRecorder& operator=(const ModalDialogRecorder&) = delete;

    const std::vector<RecordedDialog>& Dialogs() const { return dialogs_; }
    /// The messages of every recorded dialog, in order.
    std::vector<wxString> Messages() const;
    void Clear() { dialogs_.clear(); }
    void SetAnswer(int id) { answer_ = id; }
    /// Decides each answer instead of the fixed one, and may fill the dialog first (a file
    /// dialog's path, say). Its result is what ShowModal returns.
    void SetResponder(std::function<int(wxDialog&)> responder) { respond_ = std::move(responder); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    int answer_;
    std::function<int(wxDialog&)> respond_;
    std::vector<RecordedDialog> dialogs_;
};
