/*
 * Sends a WhoIs query from a worker and shows the answer as text with clickable links. Lookup
 * checks the fields and starts the task, whose finished handler passes the answer to ShowAnswer.
 * That fills both `result_` and `links_`, which must always match, because ClickOnAnswer finds a
 * link by its character position in the text. It then raises a URL event, and OpenClickedLink
 * turns that into an address to open. Starting a look-up, opening for another target and closing
 * each call EndLookup first, so two queries never run side by side.
 */
#include "sniffer/gui/dialogs/whois_window.h"

#include "sniffer/whois/answer_text.h"
#include "sniffer/whois/link_target.h"
#include "sniffer/whois/whois_lookup.h"
#include "sniffer/whois/whois_services.h"
#include "suite/gui/messages.h"
#include "suite/gui/utf8_text.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace vantel {

namespace {

// Trims the field's text when it loses the focus. Reading and writing are passed in, so one helper
// serves the text field and the combo box. The focus event must be skipped, as the native control
// needs it as well.
void TrimOnLeaving(wxWindow* field, std::function<wxString()> get,
                   std::function<void(const wxString&)> set)
{
    field->Bind(wxEVT_KILL_FOCUS, [get, set](wxFocusEvent& event) {
        set(wxString::FromUTF8(TrimBlanks(suite::ToUtf8(get()))));
        event.Skip();
    });
}

}  // namespace

// The frame floats above its parent, a style for which wxWidgets requires a parent that is not
// null.
WhoisWindow::WhoisWindow(wxWindow* parent, WhoisOptions options)
    : wxFrame(parent, wxID_ANY, "Vantel WhoIs", wxDefaultPosition, wxSize(640, 440),
              wxCAPTION | wxCLOSE_BOX | wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW |
                  wxFRAME_FLOAT_ON_PARENT),
      options_(options),
      openLink_([](const wxString& address) { wxLaunchDefaultBrowser(address); })
{
    // The order matters: the layout finds the panel through `target_`, and the event handlers
    // capture the controls' pointers, so the controls must exist first.
    BuildControls();
    LayOutControls();
    BindEvents();
}

void WhoisWindow::BuildControls()
{
    auto* panel = new wxPanel(this);
    target_ = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "target");
    // Not read-only: the presets are suggestions, and a service typed by hand reaches Lookup in
    // the same way.
    service_ = new wxComboBox(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                              nullptr, 0, wxDefaultValidator, "service");
    for (const WhoisService& service : PresetWhoisServices())
        service_->Append(wxString::FromUTF8(WhoisServiceText(service)));
    service_->SetSelection(0);
    result_ = new wxTextCtrl(
        panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
        // No wxTE_AUTO_URL: the toolkit's own link detection is quadratic in the answer's
        // length (half a minute for 256 KiB of links); the links are found in one pass instead.
        wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_DONTWRAP | wxHSCROLL, wxDefaultValidator,
        "result");
    result_->SetFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE).FaceName("Courier New"));
    // A missing face is replaced by the system, perhaps with a proportional font, which would
    // spoil answers aligned with spaces. Any fixed-width font is then preferred.
    if (!result_->GetFont().IsFixedWidth())
        result_->SetFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE));
    lookupButton_ = new wxButton(panel, wxID_ANY, "Lookup");
    // As the default button it also answers Enter pressed in the target field.
    lookupButton_->SetDefault();
    exitButton_ = new wxButton(panel, wxID_ANY, "Exit");
}

void WhoisWindow::LayOutControls()
{
    wxWindow* panel = target_->GetParent();
    auto* fields = new wxFlexGridSizer(2, wxSize(6, 6));
    // Columns count from 0, so this is the second: the fields take the extra width and the labels
    // keep theirs.
    fields->AddGrowableCol(1);
    fields->Add(new wxStaticText(panel, wxID_ANY, "Target"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(target_, 1, wxEXPAND);
    fields->Add(new wxStaticText(panel, wxID_ANY, "WhoIs Service"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(service_, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(lookupButton_, 0, wxEXPAND);
    buttons->Add(exitButton_, 0, wxEXPAND | wxTOP, 4);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(fields, 1, wxEXPAND | wxRIGHT, 8);
    top->Add(buttons);
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(top, 0, wxEXPAND | wxALL, 6);
    layout->Add(result_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    panel->SetSizer(layout);

    CreateStatusBar(1);
    const int styles[] = {wxSB_NORMAL};
    GetStatusBar()->SetStatusStyles(1, styles);
    SetStatusText("Select WhoIs Server");
    SetMinSize(wxSize(528, 225));
    CentreOnParent();
}

void WhoisWindow::BindEvents()
{
    // The fields, not the window, are captured: a field may lose the focus while the window
    // is already being destroyed.
    TrimOnLeaving(
        target_, [target = target_] { return target->GetValue(); },
        [target = target_](const wxString& text) { target->ChangeValue(text); });
    TrimOnLeaving(
        service_, [service = service_] { return service->GetValue(); },
        [service = service_](const wxString& text) { service->SetValue(text); });
    lookupButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Lookup(); });
    // Exit and Escape go through Close, which leaves the close handler as the one place that ends
    // the query and hides the window.
    exitButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            Close();
        else
            event.Skip();
    });
    // The window is kept for the whole run: closing ends the look-up and hides it.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        // Done before the veto check, so a forced close also stops the query, and does so while
        // the status bar it writes to still exists.
        EndLookup();
        if (!event.CanVeto()) {
            event.Skip();
            return;
        }
        event.Veto();
        Hide();
    });
    // Without wxTE_AUTO_URL the control raises no URL events by itself; ClickOnAnswer sends them.
    result_->Bind(wxEVT_TEXT_URL, &WhoisWindow::OpenClickedLink, this);
    result_->Bind(wxEVT_LEFT_UP, &WhoisWindow::ClickOnAnswer, this);
    result_->Bind(wxEVT_CONTEXT_MENU, &WhoisWindow::ShowAnswerMenu, this);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { result_->Copy(); }, CopyId);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            // Copy takes only the selection, so the whole text is selected for a moment. A
            // selection the user had made is lost.
            result_->SelectAll();
            result_->Copy();
            result_->SelectNone();
        },
        CopyAllId);
    // The pop-up menu's shortcuts, while the answer has the focus.
    result_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        // The modifiers must be exactly Ctrl. The key is not skipped, so the control's own "select
        // all" does not run as well; Ctrl+C passes through to the control's built-in copy.
        if (event.GetModifiers() == wxMOD_CONTROL && event.GetKeyCode() == 'A') {
            wxCommandEvent copyAll(wxEVT_MENU, CopyAllId);
            ProcessWindowEvent(copyAll);
            return;
        }
        event.Skip();
    });
}

WhoisWindow::~WhoisWindow() = default;

bool WhoisWindow::IsLookingUp() const
{
    // The pointer is null before the first look-up and again after EndLookup.
    return lookup_ && lookup_->IsRunning();
}

void WhoisWindow::EndLookup()
{
    // Its handlers never run once the task is gone: the status would go on showing the
    // look-up's last step ("Connected").
    if (IsLookingUp())
        SetStatusText("Lookup cancelled.");
    lookup_.reset();  // cancels the query and waits for its thread, which the cancel wakes
}

void WhoisWindow::OpenFor(const wxString& target)
{
    // Ending the old query first keeps its answer from landing under the new target. No look-up
    // starts here: the user can still choose the service.
    EndLookup();
    target_->ChangeValue(target);
    ClearAnswer();
    Show();
    Raise();
}

void WhoisWindow::Lookup()
{
    // Runs before the fields are checked, so even input that is then refused ends the query in
    // progress.
    EndLookup();
    WhoisRequest request;
    try {
        request = PrepareWhoisLookup(suite::ToUtf8(target_->GetValue()),
                                     suite::ToUtf8(service_->GetValue()));
    } catch (const WhoisInputError& refusal) {
        // The refused text stays in the fields, only trimmed, for the user to correct. The
        // previous answer stays as well, since it is cleared only for an accepted request.
        target_->ChangeValue(wxString::FromUTF8(TrimBlanks(suite::ToUtf8(target_->GetValue()))));
        service_->SetValue(wxString::FromUTF8(TrimBlanks(suite::ToUtf8(service_->GetValue()))));
        suite::ShowMessage({.text = suite::ToWx(refusal.what()),
                            .title = "Vantel",
                            .icon = suite::MessageIcon::Error,
                            .owner = this});
        // Set after the message box, which holds the focus while it is open; the user lands in the
        // field that needs correcting.
        if (refusal.FieldToFix() == WhoisInputError::Field::Target)
            target_->SetFocus();
        else
            service_->SetFocus();
        return;
    }
    // The fields now show the request as prepared, so what the user reads is what is sent.
    target_->ChangeValue(wxString::FromUTF8(request.target));
    service_->SetValue(wxString::FromUTF8(request.service));
    ClearAnswer();

    // The worker gets copies of the request and the options and uses nothing of the window, whose
    // fields may be edited meanwhile.
    auto work = [request, options = options_](suite::CancelToken& cancel,
                                              suite::ProgressSink& progress) {
        return QueryWhois(request.host, request.target, options, cancel, progress);
    };
    suite::WorkerTask<std::string>::Handlers handlers;
    handlers.progress = [this](const suite::Progress& progress) {
        SetStatusText(wxString::FromUTF8(progress.text));
    };
    handlers.finished = [this](suite::TaskResult<std::string> outcome) {
        switch (outcome.outcome) {
            case suite::TaskOutcome::Done:
                // The value is dereferenced for Done only; the other outcomes carry no answer.
                ShowAnswer(*outcome.value);
                SetStatusText("Finished");
                break;
            case suite::TaskOutcome::Failed:
                // A failed query is reported in the status bar alone, without a message box; the
                // answer area stays empty.
                SetStatusText(wxString::FromUTF8(outcome.error));
                break;
            case suite::TaskOutcome::Cancelled:
                SetStatusText("Lookup cancelled.");
                break;
        }
    };
    lookup_ = std::make_unique<suite::WorkerTask<std::string>>(*this, std::move(work),
                                                               std::move(handlers));
}

void WhoisWindow::ShowAnswer(const std::string& answer)
{
    const std::string shown = WhoisAnswerShownText(answer);
    // Links are searched in the text as shown, not in the raw answer, because their begin and end
    // serve as positions in the control.
    links_ = FindAnswerLinks(shown);
    const wxString text = wxString::FromUTF8(shown);
    // Underlining costs the text view more the more text it holds: the links are underlined
    // while it holds only the part up to the last of them, and the rest is added after.
    constexpr std::size_t MaxUnderlinedLinks = 200;
    // With 350 links, 200 are underlined and `head` is the end of `links_[199]`. The other 150
    // look plain but still open, as `links_` keeps them all. Without links, `head` is the full
    // length and nothing is appended later. This relies on the links being in text order.
    const std::size_t underlined = std::min(links_.size(), MaxUnderlinedLinks);
    const std::size_t head = underlined == 0 ? text.length() : links_[underlined - 1].end;
    result_->ChangeValue(text.Left(head));
    wxTextAttr link(*wxBLUE);
    link.SetFontUnderlined(true);
    for (std::size_t i = 0; i < underlined; ++i)
        result_->SetStyle(static_cast<long>(links_[i].begin), static_cast<long>(links_[i].end),
                          link);
    if (head < text.length())
        result_->AppendText(text.Mid(head));
    // Appending moves the view to the end of the text; the user should start reading at the top.
    result_->ShowPosition(0);
}

void WhoisWindow::ClearAnswer()
{
    links_.clear();
    result_->Clear();
}

void WhoisWindow::ClickOnAnswer(wxMouseEvent& event)
{
    // Skipped first, so that the control finishes its own mouse handling whichever way this method
    // returns.
    event.Skip();
    long from = 0;
    long to = 0;
    result_->GetSelection(&from, &to);
    if (from != to)
        return;  // the end of a drag that selected text
    long position = 0;
    // A click beside or below the text is no hit, so the empty space after a link at the end of a
    // line does not open it.
    if (result_->HitTest(event.GetPosition(), &position) != wxTE_HT_ON_TEXT)
        return;
    const AnswerLink* link = LinkAt(links_, static_cast<std::size_t>(position));
    if (link == nullptr)
        return;
    // Carries the mouse event along, because OpenClickedLink acts only on a left button release,
    // which this is. The range tells it which text to read.
    wxTextUrlEvent clicked(result_->GetId(), event, static_cast<long>(link->begin),
                           static_cast<long>(link->end));
    clicked.SetEventObject(result_);
    result_->ProcessWindowEvent(clicked);
}

void WhoisWindow::OpenClickedLink(wxTextUrlEvent& event)
{
    // A URL event can stand for any mouse action over a link, even a mere movement; only the
    // release may open it.
    if (!event.GetMouseEvent().LeftUp()) {
        event.Skip();
        return;
    }
    const std::string link =
        suite::ToUtf8(result_->GetRange(event.GetURLStart(), event.GetURLEnd()));
    const std::string address = LinkTarget(link);
    // An empty address means that the text gives nothing to open, and the click then has no
    // effect.
    if (!address.empty())
        openLink_(wxString::FromUTF8(address));
}

void WhoisWindow::ShowAnswerMenu(wxContextMenuEvent&)
{
    wxMenu menu;
    menu.Append(CopyId, "Copy\tCtrl+C");
    menu.Append(CopyAllId, "Copy All\tCtrl+A");
    long from = 0;
    long to = 0;
    result_->GetSelection(&from, &to);
    // Copy needs a selection, whereas Copy All makes its own and stays enabled. Both commands go
    // to the handlers bound in BindEvents, since the menu pops up on this window.
    menu.Enable(CopyId, from != to);
    PopupMenu(&menu);
}

}  // namespace vantel
