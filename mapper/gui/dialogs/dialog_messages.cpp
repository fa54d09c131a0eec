/*
 * Shows modal message boxes that block until answered; the two notices discard the result, and the
 * replace question returns it to the caller.
 */
#include "mapper/gui/dialogs/dialog_messages.h"

#include <wx/msgdlg.h>

namespace vistrel {

void ShowPlainMessage(wxWindow* owner, const wxString& message)
{
    wxMessageDialog box(owner, message, wxEmptyString, wxOK);
    box.ShowModal();
}

void ShowFileProblem(wxWindow* owner, const wxString& message)
{
    wxMessageDialog box(owner, message, "ERROR", wxOK | wxICON_ERROR);
    box.ShowModal();
}

int AskReplaceFile(wxWindow* owner)
{
    // The accented letters and the opening question mark are UTF-8 bytes, hence the explicit
    // conversion.
    wxMessageDialog box(owner, wxString::FromUTF8("El archivo ya existe, ¿desea reemplazarlo?"),
                        wxString::FromUTF8("ATENCIÓN"), wxYES_NO | wxCANCEL | wxICON_WARNING);
    return box.ShowModal();
}

}  // namespace vistrel
