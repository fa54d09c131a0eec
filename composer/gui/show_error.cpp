#include "show_error.h"

#include "ansi_text.h"
#include "message_box.h"

#include <wx/app.h>
#include <wx/toplevel.h>

wxPoint ErrorBoxPosition(const wxRect& frame)
{
    return {frame.x + frame.width / 2 - ErrorBoxWidth / 2,
            frame.y + frame.height / 3 - ErrorBoxHeight / 2};
}

void ShowError(const wxString& text)
{
    wxWindow* frame = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    const wxPoint position = frame ? ErrorBoxPosition(frame->GetScreenRect()) : wxDefaultPosition;
    hMessageBox box(frame, wxID_ANY, text, position, wxSize(ErrorBoxWidth, ErrorBoxHeight));
    box.ShowModal();
}

void ShowErrorBytes(const std::string& cp1252Text)
{
    ShowError(AnsiToWx(cp1252Text));
}
