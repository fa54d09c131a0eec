/*
 * Collects a search text and two match options, and passes each request for a match to the
 * callback given at construction. The button, Enter and F3 share one handler that asks forwards;
 * Shift+F3 asks backwards. Closing hides the window instead of ending it, so the fields keep their
 * contents between uses.
 */
#include "composer/gui/find_dialog.h"

#include "composer/gui/ansi_text.h"
#include "suite/gui/utf8_text.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <iterator>

namespace tramelo {

using suite::ToWx;

FindDialog::FindDialog(wxWindow* parent, std::function<void(bool forward)> findNext)
    : wxDialog(parent, wxID_ANY, ToWx("Buscar"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      findNext_(std::move(findNext))
{
    // Without wxTE_PROCESS_ENTER the field would not send the wxEVT_TEXT_ENTER bound below.
    text_ = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(260, -1),
                           wxTE_PROCESS_ENTER, wxDefaultValidator, TextFieldName);
    matchCase_ = new wxCheckBox(this, wxID_ANY, ToWx("Distinguir &mayúsculas y minúsculas"));
    wholeWord_ = new wxCheckBox(this, wxID_ANY, ToWx("Sólo palabras &completas"));
    auto* next = new wxButton(this, FindNextId, ToWx("Buscar &siguiente"));
    // The wxID_CANCEL id also makes Escape act as this button.
    auto* close = new wxButton(this, wxID_CANCEL, ToWx("Cerrar"));
    next->SetDefault();

    auto* field = new wxBoxSizer(wxHORIZONTAL);
    field->Add(new wxStaticText(this, wxID_ANY, ToWx("&Texto:")), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    field->Add(text_, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(next, 0, wxRIGHT, 8);
    buttons->Add(close, 0);
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(field, 0, wxEXPAND | wxALL, 10);
    layout->Add(matchCase_, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    layout->Add(wholeWord_, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    layout->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(layout);

    // The test matters because calling an empty std::function throws.
    auto findNextHandler = [this](wxCommandEvent&) {
        if (findNext_)
            findNext_(true);
    };
    Bind(wxEVT_BUTTON, findNextHandler, FindNextId);
    text_->Bind(wxEVT_TEXT_ENTER, findNextHandler);
    // F3 and Shift+F3 work here as in the main window.
    Bind(wxEVT_MENU, findNextHandler, FindNextId);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            if (findNext_)
                findNext_(false);
        },
        FindPreviousId);
    // Accelerators arrive as wxEVT_MENU even though the dialog has no menu, which is why
    // FindNextId is bound both as a button and as a menu event. FindPreviousId has no button and
    // comes from the keyboard.
    const wxAcceleratorEntry keys[] = {
        {wxACCEL_NORMAL, WXK_F3, FindNextId},
        {wxACCEL_SHIFT, WXK_F3, FindPreviousId},
    };
    SetAcceleratorTable(wxAcceleratorTable(int(std::size(keys)), keys));
    // The box is only hidden: what was looked for is still there the next time.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Hide(); }, wxID_CANCEL);
    // The title bar's close sends its own event, apart from the button's. Neither handler calls
    // Skip(), so the toolkit's default closing does not follow.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Hide(); });
}

std::string FindDialog::Text() const
{
    return WxToAnsi(text_->GetValue());
}

FindOptions FindDialog::Options() const
{
    // Read from the boxes at each call, so a tick changed between two searches counts from the
    // next one.
    FindOptions options;
    options.matchCase = matchCase_->GetValue();
    options.wholeWord = wholeWord_->GetValue();
    return options;
}

void FindDialog::Present()
{
    // Shown first, since a hidden window cannot take the focus; with the old text selected, typing
    // replaces it.
    Show();
    Raise();
    text_->SetFocus();
    text_->SelectAll();
}

}  // namespace tramelo
