#pragma once
// The program's own error box: a fixed-layout modal dialog with one line of text and "Aceptar".

#include <wx/dialog.h>

class hMessageBox : public wxDialog {
public:
    hMessageBox(wxWindow* parent, wxWindowID id, const wxString& message,
                const wxPoint& position, const wxSize& size,
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
};
