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
    Function function;
    bool toAllSelected = false;
};

/// Asks for a region's function: sector, button number, connectivity, Bluetooth address and
/// the page to jump to (any page of the project, the previous page or none). Empty sector,
/// connectivity and address start from the values last accepted in this run. With several
/// regions selected the dialog offers to apply the function to all of them (not ticked at
/// first). Nothing when the user cancels; the project is never changed.
std::optional<FunctionChoice> AskFunction(wxWindow* owner, const Project& project,
                                          const Function& current, std::size_t selectedCount = 1);

/// "Función". Without a page list the jump list is disabled and the jump target passes through
/// unchanged (a page's initial function).
class FunctionDialog : public CascadedDialog {
public:
    /// `selectedCount` above 1 adds the choice to apply the function to every selected region.
    FunctionDialog(wxWindow* owner, const Function& current,
                   const std::vector<std::string>* pageNames, std::size_t selectedCount = 1);

    /// The accepted function (after OK).
    const Function& Values() const { return values_; }
    /// The "apply to every selected region" choice, or nullptr when only one is selected.
    wxCheckBox* ApplyToAllChoice() const { return applyToAll_; }

    wxTextCtrl* SectorField() const { return sector_; }
    wxTextCtrl* ButtonField() const { return button_; }
    wxTextCtrl* AddressField() const { return address_; }
    wxRadioButton* WifiChoice() const { return wifi_; }
    wxRadioButton* BluetoothChoice() const { return bluetooth_; }
    wxListBox* JumpList() const { return jumps_; }

private:
    void OnOk(wxCommandEvent& event);

    Function values_;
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
