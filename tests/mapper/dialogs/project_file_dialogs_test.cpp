// The project file choosers: the open dialog's absolute path, and the save dialog's ".xml" and
// its question before replacing a file.

#include "tests/mapper/dialogs/dialog_driver.h"
#include "tests/mapper/transfer/transfer_test_support.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/ui_steps.h"

#include "mapper/gui/dialogs/project_file_dialogs.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

using namespace vistrel;
using vistrel::test::WriteBytes;

namespace {

// Works in a temporary folder holding one existing project, "casa.xml". The choosers change the
// working directory of the whole process, so the fixture notes it at the start and puts it back at
// the end.
class ProjectFileDialogsTest : public testing::Test {
protected:
    ProjectFileDialogsTest() { WriteBytes(folder / "casa.xml", "<qremoto/>"); }
    // A destructor's body runs before the members are destroyed, so the process has left the
    // temporary folder by the time its owner goes.
    ~ProjectFileDialogsTest() override { std::filesystem::current_path(startFolder); }

    const std::filesystem::path startFolder = std::filesystem::current_path();
    const suite::test::TemporaryFolder temporary;
    // Members are initialised in declaration order: temporary has to stand above folder, which
    // takes its path from it.
    const std::filesystem::path folder = temporary.Path();
    FrameGuard frame{ShowTestFrame()};
    DialogDriver driver;
};

TEST_F(ProjectFileDialogsTest, OpenGivesTheChosenFileOrNothing)
{
    driver.ChoosePath(folder / "casa.xml");
    EXPECT_EQ(AskProjectFileToOpen(frame.get(), {}), folder / "casa.xml");
    // The project folder, where pictures are copied, follows the file chosen last.
    EXPECT_EQ(std::filesystem::current_path(), folder);
    std::filesystem::current_path(startFolder);
    // An empty path plays the user cancelling the chooser.
    driver.ChoosePath({});
    EXPECT_EQ(AskProjectFileToOpen(frame.get(), {}), std::nullopt);
}

TEST_F(ProjectFileDialogsTest, SaveAddsTheExtensionAndAsksBeforeReplacing)
{
    struct Case {
        const char* what;
        std::vector<std::filesystem::path> choices;  // one per time the dialog is shown
        std::vector<int> answers;                    // to the replace questions
        std::optional<std::filesystem::path> result;
    };
    // For "casa" the extension is added first and the existence test comes after: "casa.xml" is
    // there, so the question appears although no file is called "casa".
    const Case cases[] = {
        {"a new name gets .xml", {folder / "nueva"}, {}, folder / "nueva.xml"},
        {"another extension stays", {folder / "nueva.txt"}, {}, folder / "nueva.txt"},
        {"an existing file typed without .xml is asked about",
         {folder / "casa"},
         {wxID_YES},
         folder / "casa.xml"},
        {"No returns to the dialog",
         {folder / "casa.xml", folder / "otra.xml"},
         {wxID_NO},
         folder / "otra.xml"},
        {"Cancel on the question gives nothing",
         {folder / "casa.xml"},
         {wxID_CANCEL},
         std::nullopt},
        {"cancelling the dialog gives nothing", {{}}, {}, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // One driver serves all the cases, so boxes left from the previous case would upset the
        // count below.
        driver.ClearBoxes();
        for (const auto& choice : test.choices)
            driver.ChoosePath(choice);
        // Both queues are filled before the call, since the dialog and its questions run inside
        // it.
        for (int answer : test.answers)
            driver.AnswerNextBox(answer);
        std::filesystem::current_path(startFolder);
        EXPECT_EQ(AskProjectFileToSave(frame.get(), {}), test.result);
        // The working directory moves with an accepted file and stays put on a cancel, even when a
        // file had been picked before the question was cancelled.
        EXPECT_EQ(std::filesystem::current_path(), test.result ? folder : startFolder);
        // One question for each answer queued, so a case without answers also proves that nothing
        // was asked.
        ASSERT_EQ(driver.Boxes().size(), test.answers.size());
        for (const ShownBox& box : driver.Boxes()) {
            EXPECT_EQ(box.title, wxString::FromUTF8("ATENCIÓN"));
            EXPECT_EQ(box.message,
                      wxString::FromUTF8("El archivo ya existe, ¿desea reemplazarlo?"));
        }
    }
}

}  // namespace
