#pragma once
// Steps a window test takes like a user: show a frame, click, type, and let the event loop
// run after each step (GTK delivers many events only from the loop).

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>

class wxButton;
class wxFrame;
class wxGrid;
class wxRadioButton;
class wxTextCtrl;
class wxWindow;

/// Runs the event loop until nothing is pending.
void YieldToUi();

/// A top-level frame of the given size, shown and laid out; destroyed by the caller's scope
/// through FrameGuard.
wxFrame* ShowTestFrame(const wxSize& size = wxSize(1000, 800));

/// Destroys a frame (and everything in it) when the test ends.
class FrameGuard {
public:
    explicit FrameGuard(wxFrame* shown) : frame(shown) {}
    ~FrameGuard();
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
    wxFrame* operator->() const { return frame; }
    wxFrame* get() const { return frame; }

private:
    wxFrame* frame;
};

/// Clicks a push button the way GTK reports a click: a wxEVT_BUTTON from that button.
void PressButton(wxButton* button);

/// Finds a push button by its label among the descendants of `window`, or nullptr.
wxButton* FindButton(wxWindow* window, const wxString& label);

/// Moves the real pointer over a grid cell and clicks it (XTest through wxUIActionSimulator),
/// so the grid's own mouse handling runs as for a user.
void ClickGridCell(wxGrid* grid, int row, int col);

/// Selects a whole row as a click on its row label does.
void SelectGridRow(wxGrid* grid, int row, bool addToSelection = false);

/// Clicks the row's label with the real pointer, holding Ctrl when `addToSelection` (so the
/// grid adds the row to those selected, as a user does).
void ClickRowLabel(wxGrid* grid, int row, bool addToSelection = false);

/// Makes the cell current, opens its editor and types `text` into it; the editor stays open.
void StartTypingInCell(wxGrid* grid, int row, int col, const wxString& text);

/// Clicks the cell, then types `text` on the keyboard and presses Enter, all through the X
/// server as a user would (ASCII text only: the test keyboard has no other keys).
void TypeOnKeyboard(wxGrid* grid, int row, int col, const wxString& text);

/// Types into the cell and commits the editor as Enter does.
void TypeIntoCell(wxGrid* grid, int row, int col, const wxString& text);

/// Clicks into the field with the real pointer, empties it and types `text` on the keyboard
/// (ASCII only: the test keyboard has no other keys); an empty text empties it.
void TypeInto(wxTextCtrl* field, const wxString& text);

/// Clicks a button with the real pointer and lets its handler run.
void Click(wxButton* button);

/// Clicks a radio button with the real pointer until it is chosen.
void Choose(wxRadioButton* choice);

/// True once `window` has the keyboard focus (waits up to a second for the focus to move).
bool HasFocus(wxWindow* window);

/// Runs the event loop until `done` holds or `limit` has passed; true when it held.
bool WaitUntil(const std::function<bool()>& done, int limitMs = 2000);

/// Puts `text` on the clipboard, as a copy in another program would.
void PutOnClipboard(const wxString& text);

/// The clipboard's text, or "(nothing)" when it holds none.
wxString ClipboardText();
