#pragma once
// Drives Vistrel's own dialogs for real in a window test: each of our dialogs is shown on the
// test display and the test's script acts on it from inside its modal loop, typing and clicking
// through the X server like a user. Message boxes, file choosers and folder choosers are
// recorded and answered without being shown.

#include "tests/support/modal_dialog_recorder.h"
#include "tests/support/ui_steps.h"

#include <wx/dialog.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <vector>

struct ShownBox {
    wxString title;
    wxString message;
    suite::MessageIcon icon = suite::MessageIcon::None;
    suite::MessageButtons buttons = suite::MessageButtons::Ok;
};

class DialogDriver {
public:
    DialogDriver();

    /// The script for the next of our dialogs that opens (scripts are taken in order of
    /// opening, nested dialogs included). A dialog its script leaves open is cancelled.
    void Then(std::function<void(wxDialog&)> script);
    /// The answer to the next message box (boxes without one get wxID_OK).
    void AnswerNextBox(int id);
    /// The next file or folder chooser returns this path; an empty path cancels it.
    void ChoosePath(const std::filesystem::path& path);

    const std::vector<ShownBox>& Boxes() const { return boxes_; }
    void ClearBoxes() { boxes_.clear(); }
    /// How many of our dialogs opened.
    int DialogsShown() const { return dialogsShown_; }

private:
    int Respond(wxDialog& dialog);

    ModalDialogRecorder recorder_;
    std::deque<std::function<void(wxDialog&)>> scripts_;
    std::deque<int> boxAnswers_;
    std::deque<std::filesystem::path> paths_;
    std::vector<ShownBox> boxes_;
    int dialogsShown_ = 0;
};
