#include "composer/gui/user_questions.h"

#include "composer/model/program_file.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <string>

namespace tramelo {

namespace {
wxString U(std::string_view utf8)
{
    return wxString::FromUTF8(utf8.data(), utf8.size());
}
}  // namespace

ProgramFileDialog::ProgramFileDialog(wxWindow* parent, ProgramFileUse use)
    : wxFileDialog(parent, U(ProgramFileDialogTitle), wxEmptyString, wxEmptyString,
                   U(ProgramFileFilter),
                   use == ProgramFileUse::Read ? wxFD_OPEN | wxFD_FILE_MUST_EXIST
                                               : wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                   wxDefaultPosition, wxDefaultSize, "filedlg")
{
    SetName("filedlg");  // the GTK dialog takes a name of its own
}

void ProgramFileDialog::SetPath(const wxString& path)
{
    givenPath = path;
    wxFileDialog::SetPath(path);
}

wxString ProgramFileDialog::GetPath() const
{
    return givenPath.empty() ? wxFileDialog::GetPath() : givenPath;
}

wxString AskProgramFile(wxWindow* parent, ProgramFileUse use)
{
    ProgramFileDialog dialog(parent, use);
    if (dialog.ShowModal() != wxID_OK)
        return {};
    const wxString path = dialog.GetPath();
    if (!path.empty()) {
        // A folder that cannot be entered is the write's or read's failure to report, not
        // a separate one.
        wxLogNull quiet;
        wxSetWorkingDirectory(wxFileName(path).GetPath());
    }
    return path;
}

bool AskDiscardChanges(wxWindow* parent)
{
    wxMessageDialog question(parent,
                             U("El programa fue modificado y no guardado. ¿Desea continuar?"),
                             "ATENCION", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    // Spanish whatever the desktop's language.
    question.SetYesNoLabels(U("Sí"), "No");
    return question.ShowModal() == wxID_YES;
}

}  // namespace tramelo
