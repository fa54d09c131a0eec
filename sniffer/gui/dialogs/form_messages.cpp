/*
 * Three thin wrappers each pass their icon style to one helper, which shows a modal box with an OK
 * button and returns once the user has closed it.
 */
#include "sniffer/gui/dialogs/form_messages.h"

#include <wx/msgdlg.h>

namespace vantel {

namespace {
void Show(wxWindow* parent, const wxString& text, long icon)
{
    wxMessageDialog box(parent, text, "Vantel", wxOK | icon);
    box.ShowModal();
}
}  // namespace

void ShowFormWarning(wxWindow* parent, const wxString& text)
{
    Show(parent, text, wxICON_WARNING);
}
void ShowFormInformation(wxWindow* parent, const wxString& text)
{
    Show(parent, text, wxICON_INFORMATION);
}
void ShowFormError(wxWindow* parent, const wxString& text)
{
    Show(parent, text, wxICON_ERROR);
}

}  // namespace vantel
