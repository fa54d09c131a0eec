#pragma once
// Catches every modal dialog the program opens (its own boxes and wxMessageBox alike) while
// the recorder lives: the dialog is never shown, its texts are recorded and ShowModal returns
// the answer the test chose.

#include <wx/modalhook.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

struct RecordedDialog {
    wxString title;
    wxString message;         // the message of a message box, or its static texts joined by "\n"
    std::vector<wxString> buttons;
    wxRect rect;              // where the dialog would have appeared
};

class ModalDialogRecorder : public wxModalDialogHook {
public:
    explicit ModalDialogRecorder(int answer = wxID_OK);
    ~ModalDialogRecorder() override;
    ModalDialogRecorder(const ModalDialogRecorder&) = delete;
    ModalDialogRecorder& operator=(const ModalDialogRecorder&) = delete;

    const std::vector<RecordedDialog>& Dialogs() const { return dialogs; }
    /// The messages of every recorded dialog, in order.
    std::vector<wxString> Messages() const;
    void Clear() { dialogs.clear(); }
    void SetAnswer(int id) { answer = id; }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    int answer;
    std::vector<RecordedDialog> dialogs;
};
