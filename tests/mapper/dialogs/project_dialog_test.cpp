// The project dialog on the test display: the refusal of a blank installation, the initial page
// list and the orientation.

#include "tests/mapper/dialogs/dialog_driver.h"
#include "tests/support/ui_steps.h"

#include "mapper/gui/dialogs/project_dialog.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <memory>

using namespace vistrel;

namespace {

// Pages go in the order of the names, and that order is the row in the dialog's list: with
// {"Inicio", "Luces"}, row 1 is "Luces".
void AddPages(Project& project, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        project.AddPage(std::make_unique<Page>(name));
}

TEST(ProjectDialog, RefusesABlankInstallationKeepsTheFocusThereAndReturnsTrimmedValues)
{
    FrameGuard frame(ShowTestFrame());
    Project project;
    AddPages(project, {"Inicio", "Luces"});
    DialogDriver driver;
    // Queued before AskProjectProperties is called, because that call returns once the dialog has
    // closed. The driver is captured too, so the handler can read the message boxes while the
    // dialog is still open.
    driver.Then([&driver](wxDialog& shown) {
        auto& dialog = static_cast<ProjectDialog&>(shown);
        // No initial page yet: the first page is offered.
        EXPECT_EQ(dialog.PageList()->GetSelection(), 0);
        EXPECT_TRUE(dialog.HorizontalChoice()->GetValue());
        EXPECT_TRUE(HasFocus(dialog.InstallationField()));

        // Three spaces rather than an empty text: the name has to be trimmed before it is tested
        // for blank.
        TypeInto(dialog.InstallationField(), "   ");
        Click(FindButton(&dialog, "Aceptar"));
        // An ASSERT inside the lambda leaves the lambda, not the test. Here it keeps Boxes()[0]
        // from being read when no box was shown.
        ASSERT_EQ(driver.Boxes().size(), 1u);
        EXPECT_EQ(driver.Boxes()[0].message, "Se debe definir el nombre de la instalacion");
        EXPECT_EQ(driver.Boxes()[0].title, "");
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_TRUE(HasFocus(dialog.InstallationField()));

        // The outer spaces go and the inner one stays, giving "Casa Norte" in the result below.
        TypeInto(dialog.InstallationField(), "  Casa Norte  ");
        dialog.PageList()->SetSelection(1);
        Choose(dialog.VerticalChoice());
        Click(FindButton(&dialog, "Aceptar"));
    });
    const auto accepted = AskProjectProperties(frame.get(), project);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(*accepted, (ProjectProperties{"Casa Norte", "Luces", Orientation::Vertical}));
    // Still the one box from the blank name: the second "Aceptar" raised no further message.
    EXPECT_EQ(driver.Boxes().size(), 1u);
    // The dialog only reports; the project is the caller's to change.
    EXPECT_EQ(project.Installation(), "");
}

TEST(ProjectDialog, StartsFromTheProjectAndCancelGivesNothing)
{
    FrameGuard frame(ShowTestFrame());
    Project project;
    AddPages(project, {"Inicio", "Luces", "Clima"});
    project.SetInstallation("Casa");
    // "Clima" is the third page added, so the list has to start on row 2.
    project.SetInitialPage("Clima");
    project.SetScreenOrientation(Orientation::Vertical);
    DialogDriver driver;
    driver.Then([](wxDialog& shown) {
        auto& dialog = static_cast<ProjectDialog&>(shown);
        EXPECT_EQ(dialog.InstallationField()->GetValue(), "Casa");
        EXPECT_EQ(dialog.PageList()->GetCount(), 3u);
        EXPECT_EQ(dialog.PageList()->GetSelection(), 2);
        EXPECT_TRUE(dialog.VerticalChoice()->GetValue());
        Click(FindButton(&dialog, "Cancelar"));
    });
    // Cancelling is told by an empty optional, which sets it apart from accepting the values
    // unchanged.
    EXPECT_FALSE(AskProjectProperties(frame.get(), project));
    EXPECT_EQ(driver.DialogsShown(), 1);
}

TEST(ProjectDialog, ANewProjectWithoutPagesKeepsItsInitialPage)
{
    FrameGuard frame(ShowTestFrame());
    Project project;
    DialogDriver driver;
    driver.Then([](wxDialog& shown) {
        auto& dialog = static_cast<ProjectDialog&>(shown);
        // With no rows there is nothing to select, so the accepted initial page must come out as
        // the project's own empty name, not as an error.
        EXPECT_EQ(dialog.PageList()->GetCount(), 0u);
        EXPECT_TRUE(dialog.HorizontalChoice()->GetValue());
        TypeInto(dialog.InstallationField(), "Nueva");
        Click(FindButton(&dialog, "Aceptar"));
    });
    const auto accepted = AskProjectProperties(frame.get(), project);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(*accepted, (ProjectProperties{"Nueva", "", Orientation::Horizontal}));
}

}  // namespace
