/*
 * Builds a modal box from an icon, a wrapped message in a scroller, a hidden line for the repeat
 * count and a row of buttons. The constructor makes all of these and hands them to sizers before
 * it calls FitAndPlace, which measures them, sizes the window and moves it. CountRepeat changes
 * the count line and runs FitAndPlace again when that line first appears. The answer leaves
 * through EndModal as the id of the pressed button, so ShowModal returns it to the caller.
 */
#include "suite/gui/message_window.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>

namespace suite {
namespace {

constexpr int Margin = 20;
constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 24;
constexpr int ButtonGap = 10;
// Lines wrap at this width unless the screen is narrower: long lines are hard to read.
constexpr int PreferredTextWidth = 480;

wxRect DisplayArea(const wxWindow* window)
{
    const int index = window ? wxDisplay::GetFromWindow(window) : wxNOT_FOUND;
    return wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
}

wxArtID ArtOf(MessageIcon icon)
{
    switch (icon) {
        case MessageIcon::Information:
            return wxART_INFORMATION;
        case MessageIcon::Warning:
            return wxART_WARNING;
        case MessageIcon::Error:
            return wxART_ERROR;
        case MessageIcon::Question:
            return wxART_QUESTION;
        case MessageIcon::None:
            break;
    }
    return {};
}

// The order here is the order on the screen and in ButtonLabels(), and the first pair is the
// default button when the asked-for one is absent. Each set needs at least one pair, because the
// constructor uses the chosen button without a null check.
std::vector<std::pair<int, wxString>> ButtonsOf(MessageButtons buttons,
                                                const MessageLanguage& language)
{
    switch (buttons) {
        case MessageButtons::Ok:
            return {{wxID_OK, language.ok}};
        case MessageButtons::Cancel:
            return {{wxID_CANCEL, language.cancel}};
        case MessageButtons::YesNo:
            return {{wxID_YES, language.yes}, {wxID_NO, language.no}};
        case MessageButtons::YesNoCancel:
            return {
                {wxID_YES, language.yes}, {wxID_NO, language.no}, {wxID_CANCEL, language.cancel}};
    }
    return {};
}

// What Escape and the close box answer: the cancel when there is one, else the harmless No,
// else the only button.
int EscapeIdOf(MessageButtons buttons)
{
    switch (buttons) {
        case MessageButtons::Ok:
            return wxID_OK;
        case MessageButtons::YesNo:
            return wxID_NO;
        case MessageButtons::Cancel:
        case MessageButtons::YesNoCancel:
            break;
    }
    return wxID_CANCEL;
}

}  // namespace

// The placeholders must keep their number, type and order in each language: CountRepeat formats
// `repeated` with one int, and InternalErrorMessage formats `internalError` with two strings.
MessageLanguage SpanishMessageLanguage()
{
    return {.ok = wxString::FromUTF8("Aceptar"),
            .cancel = "Cancelar",
            .yes = wxString::FromUTF8("Sí"),
            .no = "No",
            .repeated = "(repetido %d veces)",
            .internalError = wxString::FromUTF8("Error interno en «%s»: %s")};
}

MessageLanguage EnglishMessageLanguage()
{
    return {.ok = "OK",
            .cancel = "Cancel",
            .yes = "Yes",
            .no = "No",
            .repeated = "(repeated %d times)",
            .internalError = "Internal error in \"%s\": %s"};
}

wxSize MessageWindow::LargestSize(const wxWindow* over)
{
    const wxRect screen = DisplayArea(over);
    return {screen.width * 4 / 5, screen.height * 4 / 5};
}

MessageWindow::MessageWindow(wxWindow* over, const wxString& title, const wxString& text,
                             MessageIcon icon, MessageButtons buttons, int defaultId,
                             const MessageStyle& style)
    : wxDialog(over, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "message"),
      text_(text),
      icon_(icon),
      buttons_(buttons),
      style_(style),
      over_(over)
{
    // A box made at its minimum size from the start is shown as a speck by GTK when it opens
    // over a window that has just appeared; the minimum is kept by the sizing below instead.
    if (style.minimumSize.x > 0)
        minimumClient_ = style.minimumSize - (GetSize() - GetClientSize());
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    const wxBitmap picture = icon == MessageIcon::None
                                 ? wxNullBitmap
                                 : wxArtProvider::GetBitmap(ArtOf(icon), wxART_MESSAGE_BOX);
    // Tests the bitmap rather than the icon, so an icon for which the art provider has no picture
    // is laid out like None.
    if (picture.IsOk()) {
        outer->Add(new wxStaticBitmap(this, wxID_ANY, picture), 0, wxLEFT | wxRIGHT | wxTOP,
                   Margin);
    } else {
        outer->Add(style.textLeft, 0);
    }

    // Must match the space added to `outer` above: a picture 48 wide puts the text at 20 + 48 + 20
    // = 88.
    const int textLeft = picture.IsOk() ? Margin + picture.GetWidth() + Margin : style.textLeft;
    const int textWidthLimit =
        std::max(style.minimumSize.x, LargestSize(over).x) - textLeft - Margin;
    scroller_ = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
    auto* shown =
        new wxStaticText(scroller_, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, "text");
    shown->Wrap(std::min(PreferredTextWidth, textWidthLimit));
    auto* textSizer = new wxBoxSizer(wxVERTICAL);
    textSizer->Add(shown, 0, wxALL, 0);
    scroller_->SetSizer(textSizer);
    scroller_->SetScrollRate(0, 10);

    // Kept outside the scroller, so the count stays in view while a long message scrolls. Sizers
    // skip hidden windows, so it takes no room until CountRepeat shows it.
    countText_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  0, "count");
    countText_->Hide();

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxButton* chosen = nullptr;
    for (const auto& [id, label] : ButtonsOf(buttons, style.language)) {
        auto* button =
            new wxButton(this, id, label, wxDefaultPosition, wxSize(ButtonWidth, ButtonHeight), 0,
                         wxDefaultValidator, "button");
        // A long label widens its button instead of being cut off. The height stays fixed because
        // FitAndPlace reserves exactly ButtonHeight for the row.
        button->SetMinSize(wxSize(std::max(ButtonWidth, button->GetBestSize().x), ButtonHeight));
        // wxDialog by itself closes only for its affirmative and escape ids, so Yes would
        // otherwise leave the box open.
        button->Bind(wxEVT_BUTTON, [this, answer = id](wxCommandEvent&) { EndModal(answer); });
        row->Add(button, 0, row->IsEmpty() ? 0 : wxLEFT, ButtonGap);
        labels_.push_back(label);
        // The first button stands in until the default is found. A plain Ok message whose
        // defaultAnswer is left at Yes matches no button and so keeps OK.
        if (chosen == nullptr || id == defaultId)
            chosen = button;
    }
    SetEscapeId(EscapeIdOf(buttons));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(scroller_, 1, wxEXPAND, 0);
    column->Add(countText_, 0, wxTOP, Margin / 2);
    column->Add(row, 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP | wxBOTTOM, Margin);
    outer->Add(column, 1, wxEXPAND | wxTOP, Margin);
    outer->Add(Margin, 0);
    SetSizer(outer);

    FitAndPlace();
    chosen->SetDefault();
    chosen->SetFocus();
}

std::vector<wxString> MessageWindow::ButtonLabels() const
{
    return labels_;
}

// The count starts at 1 for the first showing, so the first repeat reads "(repeated 2 times)".
// This may run before ShowModal too, for repeats counted while the message was waiting.
void MessageWindow::CountRepeat()
{
    ++count_;
    countText_->SetLabel(wxString::Format(style_.language.repeated, count_));
    if (!countText_->IsShown()) {
        // Shown before the fit, since FitAndPlace reserves room for the count only when it is
        // shown.
        countText_->Show();
        FitAndPlace();
    }
}

void MessageWindow::FitAndPlace()
{
    // Asks the inner sizer for the full height of the text; the scroller's own minimum may already
    // be capped by an earlier call.
    const wxSize needed = scroller_->GetSizer()->GetMinSize();

    // The message takes the room it needs, up to what leaves the buttons (and the count) on
    // the screen; more than that scrolls.
    const wxSize largest = LargestSize(over_);
    // Mirrors the Margin / 2 above the count in the column: a label 17 high takes 10 + 17 = 27
    // from the message's limit.
    const int countRoom = countText_->IsShown() ? Margin / 2 + countText_->GetBestSize().y : 0;
    const int buttonRoom = Margin + ButtonHeight + Margin;
    const int chromeHeight = GetSize().y - GetClientSize().y;
    const int heightLimit =
        std::max(20, largest.y - chromeHeight - Margin - countRoom - buttonRoom);
    const bool scrolls = needed.y > heightLimit;
    const int scrollBar = scrolls ? wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, scroller_) : 0;
    scroller_->SetMinSize(wxSize(needed.x + scrollBar, std::min(needed.y, heightLimit)));

    wxSize client = GetSizer()->ComputeFittingClientSize(this);
    // Raises width and height separately, so a short message still gets the style's minimum. That
    // minimum has the window's frame taken off, since sizes here are client sizes; it stays 0x0
    // when the style sets no minimum width.
    client.IncTo(minimumClient_);
    SetClientSize(client);
    SetMinSize(GetSize());
    Layout();

    // The centre goes where the program's placement says, and the whole box stays on the
    // screen.
    const wxRect screen = DisplayArea(over_);
    // A hidden window has no place the user can see, so the box is then placed over the screen.
    const wxRect under = over_ && over_->IsShown() ? over_->GetScreenRect() : screen;
    // Over a window at y 90 and 900 high, a box 200 high has its centre at 390 and its top at 290
    // for UpperThird, or 540 and 440 when centred.
    const int divisor = style_.placement == MessageStyle::Placement::UpperThird ? 3 : 2;
    wxRect box = GetScreenRect();
    box.x = under.x + under.width / 2 - box.width / 2;
    box.y = under.y + under.height / divisor - box.height / 2;
    // Limits the box to the display, not to the window under it. A box too large for the display
    // keeps its top-left corner visible, because the outer max is applied last.
    box.x = std::max(screen.x, std::min(box.x, screen.GetRight() - box.width));
    box.y = std::max(screen.y, std::min(box.y, screen.GetBottom() - box.height));
    Move(box.GetPosition());
}

}  // namespace suite
