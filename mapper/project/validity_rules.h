#pragma once

#include "mapper/project/function.h"

#include <optional>
#include <string>

namespace vistrel {

/// The dialog field that gets the keyboard focus when a rule refuses the input.
enum class FocusField { None, Sector, ButtonNumber, BtAddress, PageName, Installation };

struct RuleFailure {
    std::string message;  ///< shown in a plain box with an empty title
    FocusField focus;
    friend bool operator==(const RuleFailure&, const RuleFailure&) = default;
};

// The rules of the dialogs, tested in their order; texts are trimmed before they are compared.
// Each returns the first failure, or nothing when the input is valid.

/// A button press needs a sector; a function needs a button number or a jump target; "bt"
/// needs a Bluetooth address.
std::optional<RuleFailure> CheckFunction(const Function& function);
/// A page needs a name other than "/back" and a picture file.
std::optional<RuleFailure> CheckPage(const std::string& name, const std::string& pictureFile);
/// A project needs an installation name.
std::optional<RuleFailure> CheckProject(const std::string& installation);

}  // namespace vistrel
