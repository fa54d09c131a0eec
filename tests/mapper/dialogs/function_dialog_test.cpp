// The function dialog on the test display: its refusals in their order with the focus on the
// failing field, the jump list, and the values remembered for the next function.

#include "tests/mapper/dialogs/dialog_driver.h"
#include "tests/support/ui_steps.h"

#include "mapper/gui/dialogs/function_dialog.h"
#include "mapper/gui/dialogs/remembered_choices.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <memory>

using namespace vistrel;

namespace {

class FunctionDialogTest : public testing::Test {
protected:
    FunctionDialogTest()
    {
        // The remembered values outlive a dialog, so they are reset here; otherwise what one test
        // accepted would prefill the fields of the next. The order of the two pages below matters
        // too: it makes "Inicio" entry 2 and "Luces" entry 3 of the jump list.
        Remembered() = {};
        project.AddPage(std::make_unique<Page>("Inicio"));
        project.AddPage(std::make_unique<Page>("Luces"));
    }

    FrameGuard frame{ShowTestFrame()};
    Project project;
    DialogDriver driver;
};

struct Refusal {
    const char* sector;
    const char* button;
    bool bluetooth;
    const char* message;
    // A pointer to the getter, since the dialog does not exist yet when the table is built; the
    // script applies it to the dialog it is given.
    wxTextCtrl* (FunctionDialog::*field)() const;
};

TEST_F(FunctionDialogTest, RefusesInTheOrderOfTheRulesWithTheFocusOnTheFailingField)
{
    // The third row leaves everything blank with Bluetooth chosen and still expects the message
    // about the code, so that check comes before the one for the address. The last row fills in
    // the button number, which lets the missing address, never typed by the script, come up.
    const Refusal refusals[] = {
        {"   ", "3", false, "Se debe definir el nombre del sector", &FunctionDialog::SectorField},
        {"Sala", "", false, "Se debe definir el código", &FunctionDialog::ButtonField},
        {"", "", true, "Se debe definir el código", &FunctionDialog::ButtonField},
        {"Sala", "5", true, "Se debe definir la MacAddress", &FunctionDialog::AddressField},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.message);
        // Capturing by reference works because the script runs inside the AskFunction call below,
        // while this row is still alive.
        driver.Then([&](wxDialog& shown) {
            auto& dialog = static_cast<FunctionDialog&>(shown);
            TypeInto(dialog.SectorField(), refusal.sector);
            TypeInto(dialog.ButtonField(), refusal.button);
            Choose(refusal.bluetooth ? dialog.BluetoothChoice() : dialog.WifiChoice());
            Click(FindButton(&dialog, "Aceptar"));
            // A failed ASSERT leaves only this script, not the test. The dialog is then still
            // modal, so the driver cancels it and AskFunction returns instead of hanging.
            ASSERT_FALSE(driver.Boxes().empty());
            EXPECT_EQ(driver.Boxes().back().message, wxString::FromUTF8(refusal.message));
            EXPECT_EQ(driver.Boxes().back().title, "");
            // A refusal must leave the dialog open, so that the user can correct the field that
            // has the focus.
            EXPECT_TRUE(dialog.IsModal());
            EXPECT_TRUE(HasFocus((dialog.*refusal.field)()));
            Click(FindButton(&dialog, "Cancelar"));
        });
        EXPECT_FALSE(AskFunction(frame.get(), project, {}));
    }
    // Refused functions are not remembered.
    EXPECT_EQ(Remembered().sector, "");
}

TEST_F(FunctionDialogTest, AcceptedValuesPrefillTheNextEmptyFunction)
{
    driver.Then([](wxDialog& shown) {
        auto& dialog = static_cast<FunctionDialog&>(shown);
        EXPECT_TRUE(HasFocus(dialog.SectorField()));
        // The blanks around the name are typed on purpose: the accepted function below holds
        // "Sala", so the dialog trims the sector.
        TypeInto(dialog.SectorField(), " Sala ");
        TypeInto(dialog.ButtonField(), "7");
        Choose(dialog.BluetoothChoice());
        TypeInto(dialog.AddressField(), "00:11:22:33:44:55");
        Click(FindButton(&dialog, "Aceptar"));
    });
    const auto first = AskFunction(frame.get(), project, {});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->function, (Function{"Sala", "7", "", "bt", "00:11:22:33:44:55"}));
    EXPECT_FALSE(first->toAllSelected);

    // Sector, connectivity and address carry over, but the button number does not, as it differs
    // from one function to the next. The focus therefore starts on the button field here, while
    // the first dialog, with nothing remembered, started on the sector.
    driver.Then([](wxDialog& shown) {
        auto& dialog = static_cast<FunctionDialog&>(shown);
        EXPECT_EQ(dialog.SectorField()->GetValue(), "Sala");
        EXPECT_TRUE(dialog.BluetoothChoice()->GetValue());
        EXPECT_EQ(dialog.AddressField()->GetValue(), "00:11:22:33:44:55");
        EXPECT_EQ(dialog.ButtonField()->GetValue(), "");
        EXPECT_TRUE(HasFocus(dialog.ButtonField()));
        Click(FindButton(&dialog, "Cancelar"));
    });
    EXPECT_FALSE(AskFunction(frame.get(), project, {}));
}

TEST_F(FunctionDialogTest, TheJumpListShowsAndSetsTheTarget)
{
    struct Case {
        const char* current;
        int shownEntry;
        int chosenEntry;
        const char* accepted;
    };
    // Entries 0 and 1 are fixed, "no jump" and the previous page, which is stored as "/back".
    // Pages follow in project order, so a page's entry is its index plus 2: "Luces" has index 1
    // and entry 3. Two fixed entries and two pages make the 4 that the script counts.
    const Case cases[] = {
        {"", 0, 3, "Luces"},  // no jump shown; the second page chosen
        {"/back", 1, 0, ""},  // previous page shown; no jump chosen
        {"Luces", 3, 1, "/back"},
        {"Borrada", 0, 2, "Inicio"},  // a page that no longer exists shows as no jump
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.current);
        driver.Then([&](wxDialog& shown) {
            auto& dialog = static_cast<FunctionDialog&>(shown);
            ASSERT_EQ(dialog.JumpList()->GetCount(), 4u);
            EXPECT_EQ(dialog.JumpList()->GetString(0), "no saltar");
            EXPECT_EQ(dialog.JumpList()->GetString(1), wxString::FromUTF8("página anterior"));
            EXPECT_EQ(dialog.JumpList()->GetSelection(), test.shownEntry);
            dialog.JumpList()->SetSelection(test.chosenEntry);
            Click(FindButton(&dialog, "Aceptar"));
        });
        // A pure jump needs neither sector nor button number.
        const auto accepted = AskFunction(frame.get(), project, {"", "", test.current, "wifi", ""});
        // Only the "/back" row gets here: choosing entry 0 removes its jump, Aceptar is refused,
        // and the script ends with the dialog open. The driver cancels it, which is why the result
        // is empty.
        if (std::string(test.accepted).empty()) {
            // No jump and no button number is no function.
            EXPECT_FALSE(accepted);
            EXPECT_EQ(driver.Boxes().back().message,
                      wxString::FromUTF8("Se debe definir el código"));
        } else {
            ASSERT_TRUE(accepted);
            EXPECT_EQ(accepted->function.jumpTarget, test.accepted);
        }
    }
}

}  // namespace

TEST_F(FunctionDialogTest, WithSeveralRegionsSelectedItOffersToApplyToAllOfThem)
{
    driver.Then([](wxDialog& shown) {
        auto& dialog = static_cast<FunctionDialog&>(shown);
        EXPECT_EQ(dialog.ApplyToAllChoice(), nullptr) << "one region: nothing to offer";
        TypeInto(dialog.SectorField(), "Sala");
        TypeInto(dialog.ButtonField(), "4");
        Click(FindButton(&dialog, "Aceptar"));
    });
    const auto one = AskFunction(frame.get(), project, {});
    ASSERT_TRUE(one);
    EXPECT_FALSE(one->toAllSelected);

    // Only the button number is typed in these rounds. The sector comes from the "Sala" accepted
    // above, which is remembered and prefills an empty function.
    for (const bool tick : {false, true}) {
        SCOPED_TRACE(tick ? "ticked" : "left as it came");
        driver.Then([tick](wxDialog& shown) {
            auto& dialog = static_cast<FunctionDialog&>(shown);
            wxCheckBox* all = dialog.ApplyToAllChoice();
            ASSERT_NE(all, nullptr);
            EXPECT_EQ(all->GetLabel(), "Aplicar a las 3 regiones seleccionadas");
            EXPECT_FALSE(all->GetValue()) << "not ticked at first";
            if (tick) {
                wxUIActionSimulator pointer;
                // Aims 8 pixels in from the top left corner, at the tick box itself and not at the
                // middle of the long label.
                pointer.MouseMove(all->GetScreenRect().GetLeftTop() + wxPoint(8, 8));
                YieldToUi();
                pointer.MouseClick();
                // The click travels through the X server and takes effect later, so the script
                // waits for the tick before it goes on to type and accept.
                WaitUntil([all] { return all->GetValue(); }, 2000);
            }
            TypeInto(dialog.ButtonField(), "6");
            Click(FindButton(&dialog, "Aceptar"));
        });
        // The last argument holds the functions of the other selected regions. Two of them and the
        // one being edited give the 3 in the label.
        const auto chosen = AskFunction(frame.get(), project, {}, {Function{}, Function{}});
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->function.buttonNumber, "6");
        EXPECT_EQ(chosen->toAllSelected, tick);
    }
}

// Changing one field of several regions changes only that field: a field left as shown stays
// each region's own, and a field that differs among them shows as "(varios)".
TEST_F(FunctionDialogTest, AppliedToSeveralRegionsOnlyTheFieldsChangedAreSet)
{
    // The two differ in sector and button number and agree in the rest, so exactly those two
    // fields must come up mixed.
    const Function sala{"Sala", "1", "", "wifi", ""};
    const Function cocina{"Cocina", "2", "", "wifi", ""};
    driver.Then([](wxDialog& shown) {
        auto& dialog = static_cast<FunctionDialog&>(shown);
        for (wxTextCtrl* mixed : {dialog.SectorField(), dialog.ButtonField()}) {
            EXPECT_EQ(mixed->GetValue(), "");
            // The text is a hint and the value stays empty, so "(varios)" cannot be taken for a
            // sector or a button number.
            EXPECT_EQ(mixed->GetHint(), "(varios)");
        }
        EXPECT_EQ(dialog.JumpList()->GetSelection(), 0) << "both jump nowhere";
        wxCheckBox* all = dialog.ApplyToAllChoice();
        ASSERT_NE(all, nullptr);
        wxUIActionSimulator pointer;
        pointer.MouseMove(all->GetScreenRect().GetLeftTop() + wxPoint(8, 8));
        YieldToUi();
        pointer.MouseClick();
        EXPECT_TRUE(WaitUntil([all] { return all->GetValue(); }, 2000));
        dialog.JumpList()->SetSelection(3);  // "Luces"
        Click(FindButton(&dialog, "Aceptar"));
    });
    const auto chosen = AskFunction(frame.get(), project, sala, {cocina});
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(chosen->toAllSelected);
    // A change starts with no field set, so this comparison also fails if the untouched sector,
    // button number or connectivity got into the result.
    FunctionChange jumpOnly;
    jumpOnly.jumpTarget = "Luces";
    EXPECT_EQ(chosen->change, jumpOnly);
    EXPECT_EQ(chosen->change.AppliedTo(sala), (Function{"Sala", "1", "Luces", "wifi", ""}));
    EXPECT_EQ(chosen->change.AppliedTo(cocina), (Function{"Cocina", "2", "Luces", "wifi", ""}));
    // Sector and button number were empty on screen when Aceptar was clicked, yet a mixed field
    // left alone is not refused as missing.
    EXPECT_TRUE(driver.Boxes().empty());

    // A mixed field typed into is set on all; a shared one changed too.
    driver.Then([](wxDialog& shown) {
        auto& dialog = static_cast<FunctionDialog&>(shown);
        TypeInto(dialog.ButtonField(), "5");
        Choose(dialog.BluetoothChoice());
        TypeInto(dialog.AddressField(), "AA:BB");
        Click(FindButton(&dialog, "Aceptar"));
    });
    const auto typed = AskFunction(frame.get(), project, sala, {cocina});
    ASSERT_TRUE(typed);
    FunctionChange typedFields;
    typedFields.buttonNumber = "5";
    typedFields.connectivity = "bt";
    typedFields.btAddress = "AA:BB";
    EXPECT_EQ(typed->change, typedFields);
    // The function is the first region's with the change applied: the sector was mixed and left
    // alone, so it stays "Sala", while the button number goes from "1" to "5".
    EXPECT_EQ(typed->function, (Function{"Sala", "5", "", "bt", "AA:BB"}));
}
