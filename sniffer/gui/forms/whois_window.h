#pragma once
// The WhoIs window: a target, a service picked from the presets or typed, and the server's
// answer with clickable links. The look-up runs on a worker; the window never waits for it.

#include <wx/frame.h>

class WhoisWindow : public wxFrame {
public:
    explicit WhoisWindow(wxWindow* parent);

    /// Ends any running look-up, sets the target, clears the answer and shows the window.
    void OpenFor(const wxString& target);
};
