#pragma once
// The capture organizer window: a folder, the "Group by MD5 hash" command that moves every file
// of it into a sub-folder named after its content's MD5 digest, and the result as a tree.

#include <wx/frame.h>

struct SnifferSettings;

class OrganizerWindow : public wxFrame {
public:
    /// Without settings the folder starts as the program's own folder. With them, an empty
    /// capture folder is set to the program's folder (the listener then saves there too).
    explicit OrganizerWindow(wxWindow* parent, SnifferSettings* settings = nullptr);
};
