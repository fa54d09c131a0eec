#pragma once
// The about box: the program's name, its version as four numbers joined by ".", and an OK button.

class wxWindow;

namespace vantel {

void ShowAboutBox(wxWindow* parent);

}  // namespace vantel
