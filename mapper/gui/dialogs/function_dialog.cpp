/*
 * Edits the function of one region, or of several at once, and reports only the fields that were
 * set. The constructor compares the selected functions to find mixed fields, fills empty ones from
 * the remembered choices and builds the controls. On OK, ChangeMade turns the controls into a
 * FunctionChange by comparing them with shown_, and OnOk checks that change against each target
 * before it stores the result and closes. AskFunction runs the dialog and copies the outcome out;
 * applying it to the regions is left to the caller.
 */
#include "mapper/gui/dialogs/function_dialog.h"

#include "mapper/gui/dialogs/remembered_choices.h"
#include "suite/gui/utf8_text.h"

#include "mapper/project/validity_rules.h"
#include "suite/trim.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace vistrel {

using suite::ToWx;
namespace {

// The first two entries of the jump list stand for no jump and the previous page.
constexpr int NoJumpEntry = 0;
constexpr int BackEntry = 1;
// Page names follow the two fixed entries, so entry 2 is pageNames_[0], and both the selection in
// the constructor and the lookup in ChangeMade shift by this value.
constexpr int FirstPageEntry = 2;

// An empty text takes the remembered one; a given one becomes the remembered one. A text that
// differs among the selected regions is neither.
void PrefillOrRemember(std::string& text, std::string& remembered, bool mixed)
{
    if (mixed)
        return;
    if (text.empty())
        text = remembered;
    else
        remembered = text;
}

template <typename Field>
bool Differs(const Function& current, const std::vector<Function>& others, Field field)
{
    // Comparing each region with the current one is enough: if none differs from it, they all
    // agree. With no other regions the result is false, so a single region has no mixed fields.
    return std::any_of(others.begin(), others.end(),
                       [&](const Function& other) { return other.*field != current.*field; });
}

// A field the user set: a mixed one once it holds anything, any other once it differs from
// what every region held.
std::optional<std::string> SetText(const std::string& text, const std::string& held, bool mixed)
{
    // With "A" held by every region, "A" yields nothing and an emptied box yields an empty string,
    // which clears the field. In a mixed box, empty means untouched, so each region keeps its own
    // text.
    if (mixed ? text.empty() : text == held)
        return std::nullopt;
    return text;
}

}  // namespace

FunctionDialog::FunctionDialog(wxWindow* owner, const Function& current,
                               const std::vector<std::string>* pageNames,
                               const std::vector<Function>& otherSelected)
    : CascadedDialog(owner, wxString::FromUTF8("Función")),
      shown_(current),
      others_(otherSelected),
      values_(current),
      hasPageList_(pageNames != nullptr)
{
    if (pageNames)
        pageNames_ = *pageNames;
    // The comparison uses the functions as they were passed in, before any remembered text is
    // filled into values_.
    mixed_.sector = Differs(current, others_, &Function::sector);
    mixed_.buttonNumber = Differs(current, others_, &Function::buttonNumber);
    mixed_.jumpTarget = Differs(current, others_, &Function::jumpTarget);
    mixed_.connectivity = Differs(current, others_, &Function::connectivity);
    mixed_.btAddress = Differs(current, others_, &Function::btAddress);
    RememberedChoices& remembered = Remembered();
    // Only values_ is filled; shown_ keeps the original text, so that a prefilled value later
    // counts as a change. The button number is not remembered, since it has no entry here.
    PrefillOrRemember(values_.sector, remembered.sector, mixed_.sector);
    PrefillOrRemember(values_.connectivity, remembered.connectivity, mixed_.connectivity);
    PrefillOrRemember(values_.btAddress, remembered.btAddress, mixed_.btAddress);

    auto* fields = new wxFlexGridSizer(2, wxSize(8, 8));
    fields->AddGrowableCol(1);
    sector_ =
        new wxTextCtrl(this, wxID_ANY, ToWx(values_.sector), wxDefaultPosition, wxSize(160, -1));
    fields->Add(new wxStaticText(this, wxID_ANY, "Sector: "), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(sector_, 1, wxEXPAND);
    button_ = new wxTextCtrl(this, wxID_ANY, ToWx(values_.buttonNumber), wxDefaultPosition,
                             wxSize(160, -1));
    fields->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Nro. botón:")), 0,
                wxALIGN_CENTER_VERTICAL);
    fields->Add(button_, 1, wxEXPAND);

    wifi_ = new wxRadioButton(this, wxID_ANY, "WiFi", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    bluetooth_ = new wxRadioButton(this, wxID_ANY, "BlueTooth");
    (values_.connectivity == ConnectivityBluetooth ? bluetooth_ : wifi_)->SetValue(true);
    // A pair of radio buttons always shows one chosen: a connectivity that differs among the
    // regions is said beside them, and set only once the user clicks one.
    for (wxRadioButton* choice : {wifi_, bluetooth_})
        choice->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { connectivityChosen_ = true; });
    // The address stays editable whichever connectivity is chosen.
    address_ =
        new wxTextCtrl(this, wxID_ANY, ToWx(values_.btAddress), wxDefaultPosition, wxSize(170, -1));
    auto* connectivity = new wxBoxSizer(wxVERTICAL);
    if (mixed_.connectivity)
        connectivity->Add(new wxStaticText(this, wxID_ANY, MixedHint), 0, wxBOTTOM, 4);
    connectivity->Add(wifi_);
    connectivity->Add(bluetooth_, 0, wxTOP, 4);
    auto* address = new wxBoxSizer(wxHORIZONTAL);
    address->Add(new wxStaticText(this, wxID_ANY, "MacAddr:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                 6);
    address->Add(address_, 1);
    connectivity->Add(address, 0, wxTOP | wxEXPAND, 4);
    fields->Add(new wxStaticText(this, wxID_ANY, "Conectividad:"));
    fields->Add(connectivity, 1, wxEXPAND);

    jumps_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(160, 110), 0, nullptr,
                           wxLB_SINGLE | wxLB_ALWAYS_SB);
    auto* jumpLabel = new wxBoxSizer(wxVERTICAL);
    jumpLabel->Add(new wxStaticText(this, wxID_ANY, "Saltar a"));
    jumpLabel->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("página:")));
    // Without a page list the list box stays empty and disabled, and ChangeMade skips the jump
    // altogether.
    if (hasPageList_) {
        jumps_->Append("no saltar");
        jumps_->Append(wxString::FromUTF8("página anterior"));
        for (const std::string& name : pageNames_)
            jumps_->Append(ToWx(name));
        // A target found at index 3 of the page names selects entry 5. The previous page is
        // recognised only after the names have been searched.
        const auto found = std::find(pageNames_.begin(), pageNames_.end(), values_.jumpTarget);
        if (mixed_.jumpTarget)
            jumps_->SetSelection(wxNOT_FOUND);  // no entry: each region keeps its own jump
        else if (found != pageNames_.end())
            jumps_->SetSelection(FirstPageEntry + static_cast<int>(found - pageNames_.begin()));
        else
            jumps_->SetSelection(values_.jumpTarget == BackJump ? BackEntry : NoJumpEntry);
    } else {
        jumps_->Disable();
    }
    fields->Add(jumpLabel);
    fields->Add(jumps_, 1, wxEXPAND);

    for (const auto& [field, mixed] :
         {std::pair{sector_, mixed_.sector}, std::pair{button_, mixed_.buttonNumber},
          std::pair{address_, mixed_.btAddress}}) {
        // The boxes were created with the text of the region shown, which must go, or ChangeMade
        // would read it as typed by the user and set it on the other regions. ChangeValue replaces
        // it without sending a text event.
        if (mixed) {
            field->ChangeValue(wxString());
            field->SetHint(MixedHint);
        }
    }

    wxSizer* layout = fields;
    // The region the dialog was opened on is not part of others_, hence the extra one: two others
    // make three selected.
    const std::size_t selectedCount = 1 + others_.size();
    if (selectedCount > 1) {
        applyToAll_ = new wxCheckBox(
            this, wxID_ANY,
            wxString::Format(wxString::FromUTF8("Aplicar a las %zu regiones seleccionadas"),
                             selectedCount));
        layout = new wxBoxSizer(wxVERTICAL);
        layout->Add(fields, 1, wxEXPAND);
        layout->Add(applyToAll_, 0, wxTOP, 10);
    }
    LayOutWithOkCancel(layout);
    // OnOk handles the button without skipping the event, so wxDialog's own OK handling does not
    // close the dialog and a refusal can leave it open.
    Bind(wxEVT_BUTTON, &FunctionDialog::OnOk, this, wxID_OK);
    FitAndPlace();
    (values_.sector.empty() ? sector_ : button_)->SetFocus();
}

FunctionChange FunctionDialog::ChangeMade() const
{
    FunctionChange change;
    // The text is compared with shown_, not values_. If the region had no sector and "A" was
    // prefilled from the remembered choices, accepting it untouched gives "A" against an empty
    // text and sets the sector.
    change.sector =
        SetText(suite::Trim(suite::ToUtf8(sector_->GetValue())), shown_.sector, mixed_.sector);
    change.buttonNumber = SetText(suite::Trim(suite::ToUtf8(button_->GetValue())),
                                  shown_.buttonNumber, mixed_.buttonNumber);
    change.btAddress = SetText(suite::Trim(suite::ToUtf8(address_->GetValue())), shown_.btAddress,
                               mixed_.btAddress);
    const std::string connectivity =
        bluetooth_->GetValue() ? ConnectivityBluetooth : ConnectivityWifi;
    // One radio button is always on, so for a mixed connectivity its state alone says nothing and
    // only a click counts. Otherwise the chosen one is compared with what was held, and an empty
    // held value therefore becomes a set one.
    if (mixed_.connectivity ? connectivityChosen_ : connectivity != shown_.connectivity)
        change.connectivity = connectivity;
    if (hasPageList_) {
        const int entry = jumps_->GetSelection();
        // Three outcomes are kept apart: no value when nothing is selected (wxNOT_FOUND is
        // negative and matches no branch), an empty string for no jump, and a target otherwise.
        std::optional<std::string> jump;
        if (entry == NoJumpEntry)
            jump = std::string();
        else if (entry == BackEntry)
            jump = BackJump;
        else if (entry >= FirstPageEntry)
            jump = pageNames_[static_cast<std::size_t>(entry - FirstPageEntry)];
        // For a mixed jump any selected entry counts, even one equal to the shown region's own
        // target, because the other regions may hold something else.
        if (jump && (mixed_.jumpTarget || *jump != shown_.jumpTarget))
            change.jumpTarget = jump;
    }
    return change;
}

void FunctionDialog::OnOk(wxCommandEvent&)
{
    const FunctionChange change = ChangeMade();
    // Every region the function goes to must come out whole, not only the one shown.
    std::vector<Function> targets{shown_};
    // The checkbox exists only when several regions are selected, so the pointer is tested first.
    if (applyToAll_ && applyToAll_->GetValue())
        targets.insert(targets.end(), others_.begin(), others_.end());
    for (const Function& target : targets) {
        // The same change can pass on one region and fail on another, because the unset fields
        // come from each target. The first failure ends the handler before anything is remembered
        // or stored, and the focus goes to the field at fault, if it has one here.
        if (const auto failure = CheckFunction(change.AppliedTo(target))) {
            wxTextCtrl* field = failure->focus == FocusField::Sector         ? sector_
                                : failure->focus == FocusField::ButtonNumber ? button_
                                : failure->focus == FocusField::BtAddress    ? address_
                                                                             : nullptr;
            Refuse(ToWx(failure->message), field);
            return;
        }
    }
    // Reached only when every target passed. The remembered choices and Values() come from the
    // region shown, so a mixed field left blank contributes that region's own value.
    const Function accepted = change.AppliedTo(shown_);
    RememberedChoices& remembered = Remembered();
    remembered.sector = accepted.sector;
    remembered.connectivity = accepted.connectivity;
    remembered.btAddress = accepted.btAddress;
    values_ = accepted;
    change_ = change;
    EndModal(wxID_OK);
}

std::optional<FunctionChoice> AskFunction(wxWindow* owner, const Project& project,
                                          const Function& current,
                                          const std::vector<Function>& otherSelected)
{
    const std::vector<std::string> pageNames = project.PageNames();
    // The dialog copies the page names and the functions it is given, so it does not depend on
    // these arguments after construction.
    FunctionDialog dialog(owner, current, &pageNames, otherSelected);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    // The results are copied out while the dialog still exists; a missing checkbox counts as not
    // applying to all.
    return FunctionChoice{dialog.Values(), dialog.Change(),
                          dialog.ApplyToAllChoice() && dialog.ApplyToAllChoice()->GetValue()};
}

}  // namespace vistrel
