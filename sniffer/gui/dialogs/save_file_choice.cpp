/*
 * Asks for a save path in a loop, which ends when the user picks a free name, agrees to replace a
 * file, or cancels.
 */
#include "sniffer/gui/dialogs/save_file_choice.h"

#include "suite/gui/messages.h"
#include "suite/gui/path_choosers.h"

#include <wx/filename.h>

namespace vantel {

std::optional<wxString> ChooseFileToSave(wxWindow* owner, const SaveFileQuestion& question)
{
    wxString document = question.document;
    wxString name = question.name;
    for (;;) {
        suite::FileChooser dialog(owner, question.title, document, name, question.filter,
                                  wxFD_SAVE);
        if (dialog.ShowModal() != wxID_OK || dialog.GetPath().empty())
            return std::nullopt;
        wxFileName chosen(dialog.GetPath());
        // With the extension "hex", "trace" becomes "trace.hex". If `extensionWithEveryFilter` is
        // false and the second filter (index 1) is chosen, it stays "trace".
        if (!chosen.HasExt() && (question.extensionWithEveryFilter || dialog.GetFilterIndex() == 0))
            chosen.SetExt(question.extension);
        // Checked after the extension is added, so the question is about the file that would
        // really be overwritten.
        if (!chosen.Exists())
            return chosen.GetFullPath();
        const suite::MessageAnswer answer = suite::Ask(
            {.text = "\"" + chosen.GetFullName() + "\" already exists. Do you want to replace it?",
             .title = "Vantel",
             .icon = suite::MessageIcon::Warning,
             .buttons = suite::MessageButtons::YesNoCancel,
             .defaultAnswer = suite::MessageAnswer::No,
             .owner = owner});
        if (answer == suite::MessageAnswer::Yes)
            return chosen.GetFullPath();
        if (answer == suite::MessageAnswer::Cancel)
            return std::nullopt;
        // After No, the dialog opens again at the refused path, so the user can alter the name
        // instead of retyping it.
        document = chosen.GetFullPath();
        name = chosen.GetFullName();
    }
}

}  // namespace vantel
