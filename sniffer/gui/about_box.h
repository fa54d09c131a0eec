#pragma once
// The about box: the program's name, its version as four numbers joined by ".", and an OK button.

class wxWindow;

void ShowAboutBox(wxWindow* parent);
