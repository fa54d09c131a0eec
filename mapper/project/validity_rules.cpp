#include "mapper/project/validity_rules.h"

#include "suite/trim.h"

namespace vistrel {

std::optional<RuleFailure> CheckFunction(const Comando& function)
{
    const std::string sector = suite::Trim(function.sector);
    const std::string button = suite::Trim(function.buttonNumber);
    const std::string jump = suite::Trim(function.jumpTarget);
    if (!button.empty() && sector.empty())
        return RuleFailure{"Se debe definir el nombre del sector", CampoFoco::Sector};
    if (button.empty() && jump.empty())
        return RuleFailure{"Se debe definir el código", CampoFoco::ButtonNumber};
    if (suite::Trim(function.connectivity) == kConnectivityBluetooth &&
        suite::Trim(function.btAddress).empty())
        return RuleFailure{"Se debe definir la MacAddress", CampoFoco::BtAddress};
    return std::nullopt;
}

std::optional<RuleFailure> CheckPage(const std::string& name, const std::string& pictureFile)
{
    const std::string trimmedName = suite::Trim(name);
    if (trimmedName.empty())
        return RuleFailure{"El nombre no puede estar vacío", CampoFoco::PageName};
    if (trimmedName == kBackJump)
        return RuleFailure{std::string("El nombre no puede ser ") + kBackJump, CampoFoco::PageName};
    if (suite::Trim(pictureFile).empty())
        return RuleFailure{"Se debe definir el nombre de la imagen", CampoFoco::None};
    return std::nullopt;
}

std::optional<RuleFailure> CheckProject(const std::string& installation)
{
    if (suite::Trim(installation).empty())
        return RuleFailure{"Se debe definir el nombre de la instalacion", CampoFoco::Installation};
    return std::nullopt;
}

}  // namespace vistrel
