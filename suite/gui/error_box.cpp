/*
 * Builds a dialog with a wrapped message above a single button and fits it to the display its
 * parent is on. The constructor works in a fixed order: it wraps the text, measures the result,
 * caps the height of the scroller, lets the sizers work out the window's size and only then places
 * the window. LargestSize gives the cap, and the placement takes its limits from the same
 * DisplayArea.
 */
#include "suite/gui/error_box.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <algorithm>

namespace {
constexpr int Margin = 20;
constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 24;
// Lines wrap at this width unless the screen is narrower: long lines are hard to read.
constexpr int PreferredTextWidth = 480;

// Without a window, or with one that lies on no display, the first display is used.
wxRect DisplayArea(const wxWindow* window)
{
    const int index = window ? wxDisplay::GetFromWindow(window) : wxNOT_FOUND;
    return wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
}
}  // namespace

wxSize ErrorBox::LargestSize(const wxWindow* parent)
{
    const wxRect screen = DisplayArea(parent);
    return {screen.width * 4 / 5, screen.height * 4 / 5};
}

ErrorBox::ErrorBox(wxWindow* parent, const wxString& text, const ErrorBoxLook& look)
    : wxDialog(parent, wxID_ANY, look.caption, look.position, look.minimumSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog"),
      message(text),
      buttonLabel(look.buttonLabel)
{
    const wxSize largest = LargestSize(parent);
    // On a screen 1920 wide this leaves 1536 - 20 - 20 = 1496, so the preferred 480 wins; on one
    // 500 wide it leaves 360, which becomes the wrap width.
    const int textWidthLimit = std::max(look.minimumSize.x, largest.x) - look.textLeft - Margin;
    const int wrapWidth = std::min(PreferredTextWidth, textWidthLimit);

    auto* scroller =
        new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
    auto* shown = new wxStaticText(scroller, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0,
                                   "staticText");
    shown->Wrap(wrapWidth);
    auto* textSizer = new wxBoxSizer(wxVERTICAL);
    textSizer->Add(shown, 0, wxALL, 0);
    scroller->SetSizer(textSizer);
    scroller->SetScrollRate(0, 10);

    // The message takes the room it needs, up to what leaves the button on the screen; more
    // than that scrolls.
    const wxSize needed = shown->GetBestSize();
    const int buttonRoom = Margin + ButtonHeight + Margin;
    const int chromeHeight = GetSize().y - GetClientSize().y;
    // With 864 allowed and a title bar of 30, the message may take 864 - 30 - 20 - 64 = 750. The
    // floor of 20 keeps the height positive on a tiny screen.
    const int heightLimit = std::max(20, largest.y - chromeHeight - Margin - buttonRoom);
    const bool scrolls = needed.y > heightLimit;
    const int scrollBar = scrolls ? wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, scroller) : 0;
    scroller->SetMinSize(wxSize(needed.x + scrollBar, std::min(needed.y, heightLimit)));

    auto* button = new wxButton(this, wxID_OK, look.buttonLabel, wxDefaultPosition,
                                wxSize(ButtonWidth, ButtonHeight), 0, wxDefaultValidator, "button");
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(scroller, 1, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, 0);
    layout->Add(button, 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP | wxBOTTOM, Margin);
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    outer->Add(look.textLeft, 0);
    outer->Add(layout, 1, wxEXPAND | wxTOP, Margin);
    outer->Add(Margin, 0);
    SetSizer(outer);

    const wxSize fitted = outer->ComputeFittingClientSize(this);
    SetClientSize(
        wxSize(std::max(fitted.x, GetClientSize().x), std::max(fitted.y, GetClientSize().y)));
    SetMinSize(GetSize());
    Layout();

    // Keep the whole box on the screen.
    const wxRect screen = DisplayArea(parent);
    wxRect box = GetScreenRect();
    if (look.position == wxDefaultPosition) {
        CentreOnParent();
        box = GetScreenRect();
    } else {
        // A 400x200 box asked for at (100, 100) with a minimum of 200x120 goes to (0, 60): both
        // boxes have their centre at (200, 160).
        box.x = look.position.x + look.minimumSize.x / 2 - box.width / 2;
        box.y = look.position.y + look.minimumSize.y / 2 - box.height / 2;
    }
    // The outer max wins when the box is larger than the screen, so its top-left corner stays
    // visible.
    box.x = std::max(screen.x, std::min(box.x, screen.GetRight() - box.width));
    box.y = std::max(screen.y, std::min(box.y, screen.GetBottom() - box.height));
    Move(box.GetPosition());
    button->SetDefault();
    button->SetFocus();
}
