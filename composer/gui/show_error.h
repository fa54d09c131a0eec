#pragma once
// Every error and notice of Tramelo is shown through ShowError, in Tramelo's error box, so
// tests can read the texts with a modal-dialog hook instead of a person closing boxes.

#include <wx/gdicmn.h>
#include <wx/string.h>

namespace tramelo {

/// The box's smallest size: short messages keep Tramelo's small box.
inline constexpr int ErrorBoxWidth = 200;
inline constexpr int ErrorBoxHeight = 120;

/// Where the error box goes for a main frame at `frame`: centred across, at a third down.
wxPoint ErrorBoxPosition(const wxRect& frame);

/// Shows `text` in the error box over the main frame and returns when the user closes it.
void ShowError(const wxString& text);

}  // namespace tramelo
