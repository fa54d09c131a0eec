// The menus driven from the keyboard as a keyboard user does (F10, arrows, Enter) with a region
// selected: every command runs, and no key meant for the menu moves or removes the region.
#include "tests/mapper/gui/vistrel_window_fixture.h"

#include "mapper/project/project_file.h"
#include "tests/support/ui_steps.h"

#include <wx/defs.h>

using namespace vistrel;

namespace {
constexpr ViewRect FirstMovedRight{
    VistrelWindowTest::First.left + 1, VistrelWindowTest::First.top,
    VistrelWindowTest::First.right + 1, VistrelWindowTest::First.bottom};
}  // namespace

TEST_F(VistrelWindowTest, SaveThroughTheMenuKeysLeavesTheSelectedRegionInPlace)
{
    ClickInView(100, 85);
    ASSERT_EQ(View().Selected(), 0);
    PressKey(WXK_RIGHT);  // the page view has the focus: the arrow moves the region
    ASSERT_EQ(PageRect(0), FirstMovedRight);
    ASSERT_TRUE(EditedProject().IsModified());

    // "Guardar proyecto" is the third item of "&Archivo".
    TypeKeys({WXK_F10, WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_RETURN});
    EXPECT_EQ(PageRect(0), FirstMovedRight) << "the arrows moved in the menu, not the region";
    EXPECT_FALSE(EditedProject().IsModified()) << "Enter ran Guardar proyecto";
    Project reread;
    ReadProject(projectFile, reread);
    EXPECT_EQ(reread.PageAt(0).Regions()[0].Left(), FirstMovedRight.left);
    EXPECT_TRUE(boxes.Dialogs().empty());
}

TEST_F(VistrelWindowTest, TransferThroughTheMenuKeysNeverRunsNewProject)
{
    ClickInView(100, 85);
    ASSERT_EQ(View().Selected(), 0);
    boxes.SetAnswer(wxID_CANCEL);

    // "Transferir a dispositivo" is the fifth item of "&Archivo", after two separators.
    TypeKeys({WXK_F10, WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_RETURN});
    ASSERT_EQ(boxes.Dialogs().size(), 1u);
    EXPECT_EQ(boxes.Dialogs()[0].title, "Transferir a dispositivo");
    EXPECT_EQ(PageRect(0), First);
    EXPECT_EQ(EditedProject().PageCount(), 2u) << "the project is still there";
    EXPECT_FALSE(EditedProject().IsModified());
    EXPECT_EQ(View().Selected(), 0);
}

TEST_F(VistrelWindowTest, EveryMenuIsReachedWithTheArrowsAndDeleteInAMenuRemovesNothing)
{
    ClickInView(100, 85);
    ASSERT_EQ(View().Selected(), 0);
    // F10 opens "&Archivo"; Right three times reaches "Ay&uda", whose second item (after a
    // separator) is "&Acerca del Vistrel". Delete pressed on the way belongs to the menu.
    TypeKeys(
        {WXK_F10, WXK_DELETE, WXK_RIGHT, WXK_RIGHT, WXK_RIGHT, WXK_DOWN, WXK_DOWN, WXK_RETURN});
    ASSERT_EQ(boxes.Dialogs().size(), 1u);
    EXPECT_EQ(boxes.Dialogs()[0].title, "Acerca del Vistrel");
    EXPECT_EQ(EditedProject().PageAt(0).Regions().size(), 2u);
    EXPECT_EQ(PageRect(0), First);
    EXPECT_FALSE(Window().History().CanUndo());
}

// Once the menu is closed the keys act on the page view again.
TEST_F(VistrelWindowTest, TheRegionKeysActAgainOnceTheMenuIsClosed)
{
    ClickInView(100, 85);
    TypeKeys({WXK_F10, WXK_DOWN, WXK_ESCAPE, WXK_ESCAPE});
    EXPECT_EQ(PageRect(0), First);
    PressKey(WXK_RIGHT);
    EXPECT_EQ(PageRect(0), FirstMovedRight);
    PressKey(WXK_LEFT, wxMOD_CONTROL);
    EXPECT_EQ(PageRect(0).left, First.left) << "Ctrl+Left grows leftwards";
    PressKey(WXK_DELETE);
    EXPECT_EQ(EditedProject().PageAt(0).Regions().size(), 1u);
}
