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
constexpr int kNoJumpEntry = 0;
constexpr int kBackEntry = 1;
constexpr int kFirstPageEntry = 2;

// An empty text takes the remembered one; a given one becomes the remembered one.
void PrefillOrRemember(std::string& text, std::string& remembered)
{
    if (text.empty())
        text = remembered;
    else
        remembered = text;
}

}  // namespace

FunctionDialog::FunctionDialog(wxWindow* owner, const Function& current,
                               const std::vector<std::string>* pageNames, std::size_t selectedCount)
    : CascadedDialog(owner, wxString::FromUTF8("Función")),
      values_(current),
      hasPageList_(pageNames != nullptr)
{
    if (pageNames)
        pageNames_ = *pageNames;
    RememberedChoices& remembered = Remembered();
    PrefillOrRemember(values_.sector, remembered.sector);
    PrefillOrRemember(values_.connectivity, remembered.connectivity);
    PrefillOrRemember(values_.btAddress, remembered.btAddress);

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
    (values_.connectivity == kConnectivityBluetooth ? bluetooth_ : wifi_)->SetValue(true);
    // The address stays editable whichever connectivity is chosen.
    address_ =
        new wxTextCtrl(this, wxID_ANY, ToWx(values_.btAddress), wxDefaultPosition, wxSize(170, -1));
    auto* connectivity = new wxBoxSizer(wxVERTICAL);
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
    if (hasPageList_) {
        jumps_->Append("no saltar");
        jumps_->Append(wxString::FromUTF8("página anterior"));
        for (const std::string& name : pageNames_)
            jumps_->Append(ToWx(name));
        const auto found = std::find(pageNames_.begin(), pageNames_.end(), values_.jumpTarget);
        if (found != pageNames_.end())
            jumps_->SetSelection(kFirstPageEntry + static_cast<int>(found - pageNames_.begin()));
        else
            jumps_->SetSelection(values_.jumpTarget == kBackJump ? kBackEntry : kNoJumpEntry);
    } else {
        jumps_->Disable();
    }
    fields->Add(jumpLabel);
    fields->Add(jumps_, 1, wxEXPAND);

    wxSizer* layout = fields;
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
    Bind(wxEVT_BUTTON, &FunctionDialog::OnOk, this, wxID_OK);
    FitAndPlace();
    (values_.sector.empty() ? sector_ : button_)->SetFocus();
}

void FunctionDialog::OnOk(wxCommandEvent&)
{
    Function accepted = values_;
    accepted.sector = suite::Trim(suite::ToUtf8(sector_->GetValue()));
    accepted.buttonNumber = suite::Trim(suite::ToUtf8(button_->GetValue()));
    accepted.btAddress = suite::Trim(suite::ToUtf8(address_->GetValue()));
    accepted.connectivity = bluetooth_->GetValue() ? kConnectivityBluetooth : kConnectivityWifi;
    if (hasPageList_) {
        const int entry = jumps_->GetSelection();
        if (entry == kNoJumpEntry)
            accepted.jumpTarget.clear();
        else if (entry == kBackEntry)
            accepted.jumpTarget = kBackJump;
        else if (entry >= kFirstPageEntry)
            accepted.jumpTarget = pageNames_[static_cast<std::size_t>(entry - kFirstPageEntry)];
    }
    if (const auto failure = CheckFunction(accepted)) {
        wxTextCtrl* field = failure->focus == FocusField::Sector         ? sector_
                            : failure->focus == FocusField::ButtonNumber ? button_
                            : failure->focus == FocusField::BtAddress    ? address_
                                                                         : nullptr;
        Refuse(ToWx(failure->message), field);
        return;
    }
    RememberedChoices& remembered = Remembered();
    remembered.sector = accepted.sector;
    remembered.connectivity = accepted.connectivity;
    remembered.btAddress = accepted.btAddress;
    values_ = accepted;
    EndModal(wxID_OK);
}

std::optional<FunctionChoice> AskFunction(wxWindow* owner, const Project& project,
                                          const Function& current, std::size_t selectedCount)
{
    const std::vector<std::string> pageNames = project.PageNames();
    FunctionDialog dialog(owner, current, &pageNames, selectedCount);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return FunctionChoice{dialog.Values(),
                          dialog.ApplyToAllChoice() && dialog.ApplyToAllChoice()->GetValue()};
}

}  // namespace vistrel
