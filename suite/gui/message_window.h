#pragma once
// The box of every message and question of the suite's programs: a caption, an icon, the
// message and its buttons in the program's own language. It grows to show the whole message,
// wrapped, up to most of the screen; a message longer than that scrolls inside the box. A
// message that cannot be read is a failure the user never learns about.
// Programs do not make these boxes themselves: they go through messages.h, which places them,
// waits for the main window and collapses repeats. The test harness reads a box through its
// accessors.

#include <wx/dialog.h>

#include <vector>

class wxScrolledWindow;
class wxStaticText;

namespace suite {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, Cancel, YesNo, YesNoCancel };

/// The words of the boxes in the program's language, whatever the desktop's.
struct MessageLanguage {
    wxString ok;
    wxString cancel;
    wxString yes;
    wxString no;
    /// Appended to a message raised again while its box is open; %d is how often it was
    /// raised in all.
    wxString repeated;
    /// What the user reads when an operation failed by a fault of the program rather than
    /// for a reason meant for them: %s is the operation's name, the second %s what is known.
    wxString internalError;
};

MessageLanguage SpanishMessageLanguage();
MessageLanguage EnglishMessageLanguage();

/// How one program's boxes look and where they go; set once when the program starts.
struct MessageStyle {
    MessageLanguage language = EnglishMessageLanguage();
    /// Where the box's centre goes over the window it belongs to: its middle, or (as Tramelo
    /// has always had it) across the middle and a third of the way down.
    enum class Placement { Centred, UpperThird } placement = Placement::Centred;
    /// Short messages keep a box at least this large.
    wxSize minimumSize{0, 0};
    /// Space left of a message that has no icon.
    int textLeft = 20;
};

class MessageWindow : public wxDialog {
public:
    /// `over` is the window the box belongs to (its parent), or null for the screen.
    MessageWindow(wxWindow* over, const wxString& title, const wxString& text, MessageIcon icon,
                  MessageButtons buttons, int defaultId, const MessageStyle& style);

    /// The message as given, before it was wrapped for the screen or a count was added.
    const wxString& Text() const { return text_; }
    MessageIcon Icon() const { return icon_; }
    MessageButtons Buttons() const { return buttons_; }
    /// The buttons' labels, left to right.
    std::vector<wxString> ButtonLabels() const;
    /// How often the message was raised while the box was open, the first time included.
    int Count() const { return count_; }

    /// The message was raised again: the box says how often, and grows if it must.
    void CountRepeat();

    /// The part of the screen a box may take: most of the display it appears on.
    static wxSize LargestSize(const wxWindow* over);

private:
    void FitAndPlace();

    wxString text_;
    MessageIcon icon_;
    MessageButtons buttons_;
    MessageStyle style_;
    wxWindow* over_;
    wxSize minimumClient_{0, 0};
    int count_ = 1;
    wxScrolledWindow* scroller_ = nullptr;
    wxStaticText* countText_ = nullptr;
    std::vector<wxString> labels_;
};

}  // namespace suite
