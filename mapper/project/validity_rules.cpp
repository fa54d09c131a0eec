/*
 * Decides whether the texts of a function, page or project are acceptable, judging the texts alone
 * without looking up pages or files. The checks share no state; each returns at its first failure,
 * so the order of the tests decides which message and focus field the caller gets.
 */
#include "mapper/project/validity_rules.h"

#include "suite/trim.h"

namespace vistrel {

std::optional<RuleFailure> CheckFunction(const Function& function)
{
    const std::string sector = suite::Trim(function.sector);
    const std::string button = suite::Trim(function.buttonNumber);
    const std::string jump = suite::Trim(function.jumpTarget);
    // A sector is required only with a button number; a function that just jumps passes without
    // one.
    if (!button.empty() && sector.empty())
        return RuleFailure{"Se debe definir el nombre del sector", FocusField::Sector};
    // A sector on its own is not enough: with button and jump both blank, it fails here.
    if (button.empty() && jump.empty())
        return RuleFailure{"Se debe definir el código", FocusField::ButtonNumber};
    // Other connectivity texts, empty included, need no address, and the address format is not
    // examined.
    if (suite::Trim(function.connectivity) == ConnectivityBluetooth &&
        suite::Trim(function.btAddress).empty())
        return RuleFailure{"Se debe definir la MacAddress", FocusField::BtAddress};
    return std::nullopt;
}

std::optional<RuleFailure> CheckPage(const std::string& name, const std::string& pictureFile)
{
    const std::string trimmedName = suite::Trim(name);
    if (trimmedName.empty())
        return RuleFailure{"El nombre no puede estar vacío", FocusField::PageName};
    // Jumps use this text for going back, so it cannot also name a page; trimming catches it with
    // spaces around it too.
    if (trimmedName == BackJump)
        return RuleFailure{std::string("El nombre no puede ser ") + BackJump,
                           FocusField::PageName};
    if (suite::Trim(pictureFile).empty())
        return RuleFailure{"Se debe definir el nombre de la imagen", FocusField::None};
    return std::nullopt;
}

std::optional<RuleFailure> CheckProject(const std::string& installation)
{
    if (suite::Trim(installation).empty())
        return RuleFailure{"Se debe definir el nombre de la instalacion", FocusField::Installation};
    return std::nullopt;
}

}  // namespace vistrel
