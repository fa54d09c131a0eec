#include "composer/gui/show_error.h"

#include "suite/gui/error_box.h"

#include <wx/app.h>
#include <wx/toplevel.h>

namespace tramelo {

wxPoint ErrorBoxPosition(const wxRect& frame)
{
    return {frame.x + frame.width / 2 - ErrorBoxWidth / 2,
            frame.y + frame.height / 3 - ErrorBoxHeight / 2};
}

void ShowError(const wxString& text)
{
    wxWindow* frame = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    ErrorBoxLook look;
    look.caption = "Tramelo";
    look.buttonLabel = "Aceptar";
    look.minimumSize = wxSize(ErrorBoxWidth, ErrorBoxHeight);
    // The message starts a quarter of the way in, as it always has in Tramelo's box.
    look.textLeft = ErrorBoxWidth / 4;
    if (frame)
        look.position = ErrorBoxPosition(frame->GetScreenRect());
    ErrorBox box(frame, text, look);
    box.ShowModal();
}

}  // namespace tramelo
