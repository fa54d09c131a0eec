/*
 * Steers dialogs from three queues that a test fills before the dialogs open. The recorder calls
 * Respond with a dialog, and Respond tells Vistrel's own dialogs, choosers and message boxes apart
 * by dynamic type. Vistrel's dialogs take a script that runs inside their modal loop; the others
 * get a return code at once, and a box is also recorded. Each entry serves one dialog, so queue
 * order must match opening order.
 */
#include "tests/mapper/dialogs/dialog_driver.h"

#include "tests/support/ui_steps.h"

#include "mapper/gui/dialogs/cascaded_dialog.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

DialogDriver::DialogDriver()
{
    recorder_.SetResponder([this](wxDialog& dialog) { return Respond(dialog); });
}

void DialogDriver::Then(std::function<void(wxDialog&)> script)
{
    scripts_.push_back(std::move(script));
}

void DialogDriver::AnswerNextBox(int id)
{
    boxAnswers_.push_back(id);
}

void DialogDriver::ChoosePath(const std::filesystem::path& path)
{
    paths_.push_back(path);
}

int DialogDriver::Respond(wxDialog& dialog)
{
    if (dynamic_cast<vistrel::CascadedDialog*>(&dialog)) {
        ++dialogsShown_;
        if (scripts_.empty()) {
            ADD_FAILURE() << "no script for the dialog \"" << dialog.GetTitle() << "\"";
            return wxID_CANCEL;
        }
        // Taken off the queue before it runs, so a nested dialog opened by this script gets the
        // next entry and not the same one.
        auto script = std::move(scripts_.front());
        scripts_.pop_front();
        // Runs once the dialog is on screen and its modal loop turns.
        dialog.CallAfter([&dialog, script = std::move(script)] {
            WaitUntil([&dialog] { return dialog.IsShownOnScreen(); }, 1000);
            YieldToUi();
            script(dialog);
            // A script that clicked a closing button has already ended the loop, and EndModal must
            // not be called on a dialog that is no longer modal.
            if (dialog.IsModal())
                dialog.EndModal(wxID_CANCEL);
        });
        return wxID_NONE;
    }
    const bool isChooser =
        dynamic_cast<wxFileDialog*>(&dialog) || dynamic_cast<wxDirDialog*>(&dialog);
    if (isChooser) {
        if (paths_.empty()) {
            ADD_FAILURE() << "no path for the chooser \"" << dialog.GetTitle() << "\"";
            return wxID_CANCEL;
        }
        const std::filesystem::path path = paths_.front();
        paths_.pop_front();
        if (path.empty())
            return wxID_CANCEL;
        if (auto* file = dynamic_cast<wxFileDialog*>(&dialog))
            file->SetPath(wxString::FromUTF8(path.string()));
        else
            static_cast<wxDirDialog&>(dialog).SetPath(wxString::FromUTF8(path.string()));
        return wxID_OK;
    }
    ShownBox box{dialog.GetTitle(), {}};
    if (auto* message = dynamic_cast<suite::MessageWindow*>(&dialog)) {
        box.message = message->Text();
        box.icon = message->Icon();
        box.buttons = message->Buttons();
    }
    boxes_.push_back(box);
    if (boxAnswers_.empty())
        return wxID_OK;
    const int answer = boxAnswers_.front();
    boxAnswers_.pop_front();
    return answer;
}
