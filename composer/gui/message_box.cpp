#include "message_box.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/stattext.h>

hMessageBox::hMessageBox(wxWindow* parent, wxWindowID id, const wxString& message,
                         const wxPoint& position, const wxSize& size, long style)
    : wxDialog(parent, id, "Tramelo", position, size, style, "dialog")
{
    const wxSize box = GetSize();
    // No wrapping and no resizing: a long message simply runs past the box's edge.
    new wxStaticText(this, wxID_ANY, message, wxPoint(box.x / 4, 20), wxDefaultSize, 0,
                     "staticText");
    new wxButton(this, wxID_OK, wxGetTranslation(wxString::FromUTF8("Aceptar")),
                 wxPoint(box.x / 2 - 40, box.y - 64), wxSize(80, 24), 0, wxDefaultValidator,
                 "button");
}
