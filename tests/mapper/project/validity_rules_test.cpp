/*
 * Checks which rule a function, a page or a project breaks first, together with the message and
 * the field that should get the focus. An empty optional stands for a valid input. Inputs that
 * break two rules at once pin the order in which the rules are tested.
 */
#include "mapper/project/validity_rules.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

struct FunctionCase {
    const char* what;
    Function function;
    std::optional<RuleFailure> expected;
};

TEST(ValidityRules, FunctionRulesInTheirOrder)
{
    const RuleFailure noSector{"Se debe definir el nombre del sector", FocusField::Sector};
    const RuleFailure noCode{"Se debe definir el código", FocusField::ButtonNumber};
    const RuleFailure noMac{"Se debe definir la MacAddress", FocusField::BtAddress};
    // The five values are sector, button, jump target, connection type and Bluetooth address. A
    // sector is demanded only when a button is set, so the untouched function fails on the missing
    // code instead. The row with button 3, bt and neither sector nor address breaks two rules and
    // must report the sector.
    const FunctionCase cases[] = {
        {"button press", {"Sala", "5", "", "wifi", ""}, std::nullopt},
        {"pure jump over wifi", {"", "", "Luces", "wifi", ""}, std::nullopt},
        {"back jump", {"", "", "/back", "wifi", ""}, std::nullopt},
        {"press and jump", {"Sala", "5", "Luces", "bt", "AA:BB"}, std::nullopt},
        {"blank sector is trimmed away", {" \t ", "3", "", "wifi", ""}, noSector},
        {"button without sector before bt check", {"", "3", "", "bt", ""}, noSector},
        {"nothing to do", {"Sala", "", "", "wifi", ""}, noCode},
        {"blank button and jump", {"Sala", "  ", "\n", "wifi", ""}, noCode},
        {"never edited", {}, noCode},
        {"pure jump over bt needs the address", {"", "", "Luces", "bt", ""}, noMac},
        {"blank address", {"Sala", "5", "", "bt", "  "}, noMac},
        {"address without bt is fine", {"Sala", "5", "", "wifi", ""}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckFunction(c.function), c.expected) << c.what;
}

TEST(ValidityRules, PageAndProjectRules)
{
    const RuleFailure empty{"El nombre no puede estar vacío", FocusField::PageName};
    const RuleFailure back{"El nombre no puede ser /back", FocusField::PageName};
    const RuleFailure noPicture{"Se debe definir el nombre de la imagen", FocusField::None};
    EXPECT_EQ(CheckPage("Inicio", "inicio.png"), std::nullopt);
    EXPECT_EQ(CheckPage(" \t", "inicio.png"), empty);
    EXPECT_EQ(CheckPage("", ""), empty) << "the name is tested first";
    EXPECT_EQ(CheckPage("  /back  ", "inicio.png"), back);
    // The reserved name is compared with case, so this spelling is an ordinary page name.
    EXPECT_EQ(CheckPage("/Back", "inicio.png"), std::nullopt);
    EXPECT_EQ(CheckPage("Inicio", "  "), noPicture);

    EXPECT_EQ(CheckProject("Casa"), std::nullopt);
    // A vertical tab counts as blank too, not just spaces and tabs.
    EXPECT_EQ(CheckProject(" \v"), (RuleFailure{"Se debe definir el nombre de la instalacion",
                                                FocusField::Installation}));
}

}  // namespace
}  // namespace vistrel
