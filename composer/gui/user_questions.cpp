/*
 * Asks the user the questions around a program's file and its recording in the controller. Each
 * function shows one modal box and reduces the outcome to a plain value: a path, or true for Yes.
 * Acting on the answer is left to the caller, except that choosing a file also moves the working
 * directory.
 */
#include "composer/gui/user_questions.h"

#include "composer/model/program_file.h"
#include "suite/gui/messages.h"
#include "suite/gui/path_choosers.h"
#include "suite/gui/utf8_text.h"

#include <wx/filename.h>
#include <wx/log.h>

namespace tramelo {

wxString AskProgramFile(wxWindow* parent, ProgramFileUse use, const wxString& current)
{
    suite::FileChooser dialog(parent, suite::ToWx(ProgramFileDialogTitle), current, wxEmptyString,
                              suite::ToWx(ProgramFileFilter),
                              use == ProgramFileUse::Read ? wxFD_OPEN | wxFD_FILE_MUST_EXIST
                                                          : wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // An empty string stands for a cancelled choice, so callers must check for it before using the
    // path.
    if (dialog.ShowModal() != wxID_OK)
        return {};
    const wxString path = dialog.GetPath();
    if (!path.empty()) {
        // A folder that cannot be entered is the write's or read's failure to report, not
        // a separate one.
        wxLogNull quiet;
        // The working directory belongs to the whole process: relative paths used afterwards
        // resolve against the chosen file's folder. wxLogNull silences log messages only until
        // this block ends.
        wxSetWorkingDirectory(wxFileName(path).GetPath());
    }
    return path;
}

// Only Yes returns true, and No is the default, so pressing Enter without reading keeps the
// unsaved changes.
bool AskDiscardChanges(wxWindow* parent)
{
    return suite::Ask(
               {.text = suite::ToWx("El programa fue modificado y no guardado. ¿Desea continuar?"),
                .title = "ATENCION",
                .icon = suite::MessageIcon::Question,
                .buttons = suite::MessageButtons::YesNo,
                .defaultAnswer = suite::MessageAnswer::No,
                .owner = parent}) == suite::MessageAnswer::Yes;
}

const char* const VerifyNowQuestion =
    "Programa grabado en el controlador.\n¿Desea verificarlo ahora? (se lee el programa del "
    "controlador y se compara con las listas)";

bool AskVerifyNow(wxWindow* parent)
{
    // Yes is the default here, as verifying reads the controller and compares without discarding
    // the user's work.
    return suite::Ask({.text = suite::ToWx(VerifyNowQuestion),
                       .title = "Tramelo",
                       .icon = suite::MessageIcon::Question,
                       .buttons = suite::MessageButtons::YesNo,
                       .defaultAnswer = suite::MessageAnswer::Yes,
                       .owner = parent}) == suite::MessageAnswer::Yes;
}

}  // namespace tramelo
