#pragma once

#include "mapper/gui/dialogs/cascaded_dialog.h"

#include "mapper/project/function.h"
#include "mapper/project/project.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class wxCheckBox;
class wxListBox;
class wxRadioButton;
class wxTextCtrl;

namespace vistrel {

/// The function the user accepted, and whether it is for every selected region.
struct FunctionChoice {
    /// The function of the region the dialog was opened on, as accepted.
    Function function;
    /// The fields the user set; the others stay each region's own.
    FunctionChange change;
    bool toAllSelected = false;
};

/// Asks for a region's function: sector, button number, connectivity, Bluetooth address and
/// the page to jump to (any page of the project, the previous page or none). Empty sector,
/// connectivity and address start from the values last accepted in this run. With other
/// regions selected (`otherSelected` holds their functions) the dialog offers to apply the
/// function to all of them (not ticked at first); a field whose value differs among them is
/// shown empty, as "(varios)", and only the fields the user changes are set on each. Nothing
/// when the user cancels; the project is never changed.
std::optional<FunctionChoice> AskFunction(wxWindow* owner, const Project& project,
                                          const Function& current,
                                          const std::vector<Function>& otherSelected = {});

/// "Función". Without a page list the jump list is disabled and the jump target passes through
/// unchanged (a page's initial function).
class FunctionDialog : public CascadedDialog {
public:
    /// The hint of a field whose value differs among the selected regions.
    static constexpr const char* MixedHint = "(varios)";

    /// Other regions selected (`otherSelected`, their functions) add the choice to apply the
    /// function to all of them.
    FunctionDialog(wxWindow* owner, const Function& current,
                   const std::vector<std::string>* pageNames,
                   const std::vector<Function>& otherSelected = {});

    /// The accepted function of the region the dialog was opened on (after OK).
    const Function& Values() const { return values_; }
    /// The fields the user set (after OK).
    const FunctionChange& Change() const { return change_; }
    /// The "apply to every selected region" choice, or nullptr when only one is selected.
    wxCheckBox* ApplyToAllChoice() const { return applyToAll_; }

    wxTextCtrl* SectorField() const { return sector_; }
    wxTextCtrl* ButtonField() const { return button_; }
    wxTextCtrl* AddressField() const { return address_; }
    wxRadioButton* WifiChoice() const { return wifi_; }
    wxRadioButton* BluetoothChoice() const { return bluetooth_; }
    wxListBox* JumpList() const { return jumps_; }

private:
    /// Which fields differ among the selected regions.
    struct MixedFields {
        bool sector = false;
        bool buttonNumber = false;
        bool jumpTarget = false;
        bool connectivity = false;
        bool btAddress = false;
    };

    void OnOk(wxCommandEvent& event);
    /// The fields as the user left them, each set only when it differs from what the regions
    /// held in common.
    FunctionChange ChangeMade() const;

    Function shown_;  // what the regions hold, before any remembered value fills a field
    std::vector<Function> others_;
    MixedFields mixed_;
    bool connectivityChosen_ = false;  // a connectivity button was clicked
    Function values_;
    FunctionChange change_;
    std::vector<std::string> pageNames_;
    bool hasPageList_ = false;
    wxTextCtrl* sector_ = nullptr;
    wxTextCtrl* button_ = nullptr;
    wxTextCtrl* address_ = nullptr;
    wxRadioButton* wifi_ = nullptr;
    wxRadioButton* bluetooth_ = nullptr;
    wxListBox* jumps_ = nullptr;
    wxCheckBox* applyToAll_ = nullptr;
};

}  // namespace vistrel
