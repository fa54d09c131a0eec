#pragma once
// The programs' error box: a caption, the message and one button. It grows to show the whole
// message, wrapped, up to most of the screen; a message longer than that scrolls inside the
// box. A message that cannot be read is a failure the user never learns about.
// The test harness reads its message and button through Message() and ButtonLabel().

#include <wx/dialog.h>

struct ErrorBoxLook {
    wxString caption;
    wxString buttonLabel;
    wxSize minimumSize{200, 120};
    /// Where the top-left corner of a box of the minimum size goes; a larger box keeps that
    /// box's centre. It is moved back onto the screen if it would cross its edge.
    /// wxDefaultPosition centres it on its parent.
    wxPoint position = wxDefaultPosition;
    /// Space left of the message, as a program's own box had it.
    int textLeft = 20;
};

class ErrorBox : public wxDialog {
public:
    ErrorBox(wxWindow* parent, const wxString& message, const ErrorBoxLook& look);

    /// The message as given, before it was wrapped for the screen.
    const wxString& Message() const { return message; }
    const wxString& ButtonLabel() const { return buttonLabel; }

    /// The part of the screen the box may take: most of the display it appears on.
    static wxSize LargestSize(const wxWindow* parent);

private:
    wxString message;
    wxString buttonLabel;
};
