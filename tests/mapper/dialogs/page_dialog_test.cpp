// The page dialog on the test display: its refusals, the initial function through "Editar", the
// picture choice that copies into the project folder, and the cascade of a dialog opened from
// another.

#include "tests/mapper/dialogs/dialog_driver.h"
#include "tests/mapper/transfer/transfer_test_support.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/ui_steps.h"

#include "mapper/gui/dialogs/function_dialog.h"
#include "mapper/gui/dialogs/page_dialog.h"
#include "mapper/gui/dialogs/remembered_choices.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

using namespace vistrel;
using vistrel::test::ReadBytes;
using vistrel::test::WriteBytes;

namespace {

// A project folder with one picture in it and another folder to choose pictures from.
class PageDialogTest : public testing::Test {
protected:
    PageDialogTest()
    {
        // The page dialog opens the function dialog through "Editar", so values remembered from
        // another test would show up here as well.
        Remembered() = {};
        std::filesystem::create_directories(projectFolder);
        std::filesystem::create_directories(elsewhere);
        // The two files named salon.png have different contents, so reading the one in the project
        // folder later tells whether it was replaced.
        WriteBytes(projectFolder / "salon.png", "picture in the project");
        WriteBytes(elsewhere / "salon.png", "another picture of the same name");
        WriteBytes(elsewhere / "luces.png", "a new picture");
    }

    std::optional<PageProperties> Ask(const Page* page = nullptr)
    {
        return AskPageProperties(frame.get(), project, page, projectFolder);
    }

    // Declared before the two paths, which are built from it: members are initialised in the order
    // of their declaration.
    const suite::test::TemporaryFolder root;
    const std::filesystem::path projectFolder = root / "proyecto";
    const std::filesystem::path elsewhere = root / "fotos";
    FrameGuard frame{ShowTestFrame()};
    Project project;
    DialogDriver driver;
};

TEST_F(PageDialogTest, RefusesBadNamesAndPicturesWithTheFocusOnTheField)
{
    struct Refusal {
        const char* name;
        const char* picture;
        const char* message;
        wxTextCtrl* (PageDialog::*field)() const;  // null: the focus stays where it was
    };
    // Each row breaks a single rule. The blanks around "/back" show that the name is trimmed
    // before it is compared; that name is refused because a function uses it as the jump target
    // for the previous page. A picture name may lead neither up to a parent folder nor down into a
    // subfolder.
    const Refusal refusals[] = {
        {"  ", "salon.png", "El nombre no puede estar vacío", &PageDialog::NameField},
        {" /back ", "salon.png", "El nombre no puede ser /back", &PageDialog::NameField},
        {"Salón", "  ", "Se debe definir el nombre de la imagen", nullptr},
        {"Salón", "../salon.png", "El nombre de la imagen no puede incluir una carpeta",
         &PageDialog::PictureField},
        {"Salón", "fotos/salon.png", "El nombre de la imagen no puede incluir una carpeta",
         &PageDialog::PictureField},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.message);
        driver.Then([&](wxDialog& shown) {
            auto& dialog = static_cast<PageDialog&>(shown);
            // Typed without the accent: the test keyboard has only ASCII keys.
            dialog.NameField()->SetValue(wxString::FromUTF8(refusal.name));
            TypeInto(dialog.PictureField(), refusal.picture);
            Click(FindButton(&dialog, "Aceptar"));
            ASSERT_FALSE(driver.Boxes().empty());
            EXPECT_EQ(driver.Boxes().back().message, wxString::FromUTF8(refusal.message));
            EXPECT_EQ(driver.Boxes().back().title, "");
            EXPECT_TRUE(dialog.IsModal());
            // A null pointer to member must not be called, so the row without a field skips the
            // focus check.
            if (refusal.field) {
                EXPECT_TRUE(HasFocus((dialog.*refusal.field)()));
            }
            Click(FindButton(&dialog, "Cancelar"));
        });
        EXPECT_FALSE(Ask());
    }
}

TEST_F(PageDialogTest, EditsThePageAndItsInitialFunctionWithoutAJump)
{
    Page page("Inicio");
    page.SetPictureBlank(400, 200, "salon.png");
    page.SetInitialFunction({"Sala", "5", "", "wifi", ""});
    // Both scripts are queued before Ask opens anything. This one goes to the page dialog, and the
    // second to the function dialog that "Editar" opens while this one is still running.
    driver.Then([this](wxDialog& shown) {
        auto& dialog = static_cast<PageDialog&>(shown);
        EXPECT_EQ(dialog.NameField()->GetValue(), "Inicio");
        EXPECT_EQ(dialog.PictureField()->GetValue(), "salon.png");
        EXPECT_EQ(dialog.SummaryField()->GetValue(), "sector: Sala conectividad:wifi alias:5");
        EXPECT_FALSE(dialog.SummaryField()->IsEnabled());
        EXPECT_TRUE(HasFocus(dialog.NameField()));
        TypeInto(dialog.NameField(), "  Planta baja ");
        Click(FindButton(&dialog, "Editar"));
        // The function dialog has come and gone by now: its whole script ran during the click on
        // "Editar", and the summary already shows what it accepted.
        EXPECT_EQ(dialog.SummaryField()->GetValue(),
                  "sector: Cocina conectividad:bt alias:9 bt:AA:BB");
        Click(FindButton(&dialog, "Aceptar"));
    });
    driver.Then([this](wxDialog& shown) {
        auto& function = static_cast<FunctionDialog&>(shown);
        // An initial function is a button press: no jump can be chosen, and without a button
        // number it is refused.
        EXPECT_FALSE(function.JumpList()->IsEnabled());
        // Empties the field that the page's function had filled with "5". The refusal keeps the
        // dialog open, so the same script can go on to enter valid values.
        TypeInto(function.ButtonField(), "");
        Click(FindButton(&function, "Aceptar"));
        ASSERT_EQ(driver.Boxes().size(), 1u);
        EXPECT_EQ(driver.Boxes()[0].message, wxString::FromUTF8("Se debe definir el código"));
        EXPECT_TRUE(HasFocus(function.ButtonField()));
        TypeInto(function.SectorField(), "Cocina");
        TypeInto(function.ButtonField(), "9");
        Choose(function.BluetoothChoice());
        TypeInto(function.AddressField(), "AA:BB");
        Click(FindButton(&function, "Aceptar"));
    });
    const auto accepted = Ask(&page);
    ASSERT_TRUE(accepted);
    // The name comes back trimmed, the picture is the page's own, and the function is the one from
    // the nested dialog, with its jump target still empty.
    EXPECT_EQ(*accepted,
              (PageProperties{"Planta baja", "salon.png", {"Cocina", "9", "", "bt", "AA:BB"}}));
    // The page dialog and the function dialog. The refusal was a message box, which the driver
    // records but does not count here.
    EXPECT_EQ(driver.DialogsShown(), 2);
}

// A Bluetooth function's summary is long: the disabled field wraps it so all of it shows.
TEST_F(PageDialogTest, ALongInitialFunctionSummaryIsShownWhole)
{
    Page page("Inicio");
    page.SetPictureBlank(400, 200, "salon.png");
    page.SetInitialFunction({"Sala de estar", "3", "", "bt", "AA:BB:CC:DD:EE:FF"});
    driver.Then([](wxDialog& shown) {
        auto& dialog = static_cast<PageDialog&>(shown);
        wxTextCtrl* summary = dialog.SummaryField();
        EXPECT_EQ(summary->GetValue(),
                  "sector: Sala de estar conectividad:bt alias:3 bt:AA:BB:CC:DD:EE:FF");
        EXPECT_FALSE(summary->IsEnabled());
        ASSERT_TRUE(summary->IsMultiLine());
        // Lines it has room for against the lines the text needs at its width.
        const int width = summary->GetClientSize().GetWidth();
        const int textWidth = summary->GetTextExtent(summary->GetValue()).GetWidth();
        // Estimates the wrapped lines, rounding up by adding one: a text 500 pixels wide in a
        // field of 316 gives 500 / 300 + 1 = 2. The lower bound of 1 keeps a very narrow field
        // from dividing by zero or by a negative width.
        const int needed = textWidth / std::max(width - 16, 1) + 1;
        // The integer division counts whole lines only, so a last line that is cut off does not
        // pass as shown.
        EXPECT_GE(summary->GetClientSize().GetHeight() / summary->GetCharHeight(), needed);
        EXPECT_GE(needed, 1);
        PressButton(FindButton(&dialog, "Cancelar"));
    });
    EXPECT_FALSE(Ask(&page));
}

TEST_F(PageDialogTest, ADialogOpenedFromAnotherOpensBesideItAndThePlaceComesBack)
{
    wxPoint pagePosition;
    wxPoint functionPosition;
    // The position is read before "Editar" is clicked, while no other dialog is open above this
    // one.
    driver.Then([&pagePosition](wxDialog& shown) {
        pagePosition = shown.GetScreenPosition();
        Click(FindButton(&shown, "Editar"));
        Click(FindButton(&shown, "Cancelar"));
    });
    driver.Then([&functionPosition](wxDialog& shown) {
        functionPosition = shown.GetScreenPosition();
        Click(FindButton(&shown, "Cancelar"));
    });
    Ask();
    // The nested dialog opens 20 pixels to the right of its parent and 20 below it.
    EXPECT_EQ(functionPosition - pagePosition, wxPoint(20, 20));

    wxPoint nextPosition;
    // Nothing is clicked here, so the driver cancels the dialog. It must open where the first one
    // did: the shift for the nested dialog may not outlast the closing of both.
    driver.Then([&nextPosition](wxDialog& shown) { nextPosition = shown.GetScreenPosition(); });
    Ask();
    EXPECT_EQ(nextPosition, pagePosition);
}

TEST_F(PageDialogTest, AChosenPictureIsCopiedIntoTheProjectFolderAfterAskingToReplace)
{
    struct Case {
        const char* what;
        std::filesystem::path chosen;
        int answer;  // to the replace question; 0: no question expected
        const char* field;
        const char* inFolder;  // salon.png in the project folder afterwards
    };
    // The order matters, as all rows share one project folder. The row that answers Yes overwrites
    // salon.png and so comes last; the rows before it expect the original contents.
    const Case cases[] = {
        {"a new name is copied without a question", elsewhere / "luces.png", 0, "luces.png",
         "picture in the project"},
        {"a picture already in the folder is taken as it is", projectFolder / "salon.png", 0,
         "salon.png", "picture in the project"},
        {"No keeps the field and the folder", elsewhere / "salon.png", wxID_NO, "previa.png",
         "picture in the project"},
        {"Cancel keeps them too", elsewhere / "salon.png", wxID_CANCEL, "previa.png",
         "picture in the project"},
        {"Yes replaces the picture", elsewhere / "salon.png", wxID_YES, "salon.png",
         "another picture of the same name"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The driver serves all the rows, so the boxes of the row before are dropped to let each
        // row count its own.
        driver.ClearBoxes();
        driver.ChoosePath(test.chosen);
        // With 0 no answer is queued. A question that came up all the same would get wxID_OK and
        // be recorded, and the check for empty boxes below would fail.
        if (test.answer)
            driver.AnswerNextBox(test.answer);
        wxString field;
        driver.Then([&field](wxDialog& shown) {
            auto& dialog = static_cast<PageDialog&>(shown);
            // A name that none of the choosers returns, so finding it afterwards proves that the
            // choice left the field alone.
            dialog.PictureField()->SetValue("previa.png");
            Click(FindButton(&dialog, "Seleccionar"));
            // Read inside the script, because the dialog is cancelled right after it and Ask
            // returns no properties to look at.
            field = dialog.PictureField()->GetValue();
        });
        Ask();
        EXPECT_EQ(field, test.field);
        if (test.answer) {
            ASSERT_EQ(driver.Boxes().size(), 1u);
            EXPECT_EQ(driver.Boxes()[0].message,
                      wxString::FromUTF8("El archivo ya existe, ¿desea reemplazarlo?"));
            EXPECT_EQ(driver.Boxes()[0].title, wxString::FromUTF8("ATENCIÓN"));
            EXPECT_EQ(driver.Boxes()[0].icon, suite::MessageIcon::Warning);
            EXPECT_EQ(driver.Boxes()[0].buttons, suite::MessageButtons::YesNoCancel);
        } else {
            EXPECT_TRUE(driver.Boxes().empty());
        }
        // The dialog was cancelled, not accepted, and the last row still finds the new contents:
        // the copy is made when the picture is chosen, not on Aceptar.
        EXPECT_EQ(ReadBytes(projectFolder / "salon.png"), test.inFolder);
    }
    EXPECT_EQ(ReadBytes(projectFolder / "luces.png"), "a new picture");
}

TEST_F(PageDialogTest, APictureThatCannotBeCopiedIsReportedAndNotNamed)
{
    // The picture to copy is in the other folder and still exists, so only the destination is
    // missing.
    std::filesystem::remove_all(projectFolder);  // the folder is gone: the copy must fail
    driver.ChoosePath(elsewhere / "luces.png");
    wxString field;
    driver.Then([&field](wxDialog& shown) {
        auto& dialog = static_cast<PageDialog&>(shown);
        dialog.PictureField()->SetValue("previa.png");
        Click(FindButton(&dialog, "Seleccionar"));
        field = dialog.PictureField()->GetValue();
    });
    Ask();
    // The field takes the new name only after a successful copy, so a page cannot end up naming a
    // picture that its folder lacks.
    EXPECT_EQ(field, "previa.png");
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].title, "ERROR");
    // Only the start is compared, which leaves the text after the colon open.
    EXPECT_TRUE(driver.Boxes()[0].message.StartsWith("No se pudo copiar la imagen: "));
}

}  // namespace
