// Region editing with the real pointer and keyboard, each change undone and redone.
#include "tests/mapper/gui/vistrel_window_fixture.h"

#include "mapper/gui/dialogs/function_dialog.h"
#include "mapper/gui/mode_pictures.h"
#include "tests/support/ui_steps.h"

#include "mapper/project/project_file.h"

#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

using namespace vistrel;

TEST_F(VistrelWindowTest, ARubberBandOfTenPixelsOrMoreCreatesARegion)
{
    DragInView(450, 300, 459, 350, false);
    EXPECT_EQ(EditedProject().PageAt(0).Regions().size(), 2u) << "9 pixels wide: dropped";
    EXPECT_FALSE(EditedProject().IsModified());

    DragInView(460, 330, 450, 300, false);
    ASSERT_EQ(EditedProject().PageAt(0).Regions().size(), 3u);
    EXPECT_EQ(PageRect(2), (ViewRect{450, 300, 460, 330}));
    EXPECT_TRUE(EditedProject().PageAt(0).Regions()[2].BoundFunction().IsEmpty());
    EXPECT_TRUE(EditedProject().IsModified());

    PressKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(EditedProject().PageAt(0).Regions().size(), 2u);
    EXPECT_FALSE(EditedProject().IsModified()) << "undone back to the saved state";
    PressKey('Y', wxMOD_CONTROL);
    ASSERT_EQ(EditedProject().PageAt(0).Regions().size(), 3u);
    EXPECT_EQ(PageRect(2), (ViewRect{450, 300, 460, 330}));
}

TEST_F(VistrelWindowTest, ABandReachingPastThePictureIsClippedToIt)
{
    // The view is 600 x 400, the picture as large: a band dragged off its right edge stops there.
    DragInView(550, 350, 700, 450, false);
    ASSERT_EQ(EditedProject().PageAt(0).Regions().size(), 3u);
    const ViewRect created = PageRect(2);
    EXPECT_EQ(created.left, 550);
    EXPECT_EQ(created.top, 350);
    EXPECT_LE(created.right, 599);
    EXPECT_LE(created.bottom, 399);
}

TEST_F(VistrelWindowTest, DraggingEachHandleMovesItsEdgesAndUndoPutsThemBack)
{
    struct Case {
        const char* handle;
        int x, y;
        ViewRect result;  // after a drag of +20, +10
    };
    const Case cases[] = {
        {"inside", 100, 85, {70, 60, 170, 130}},
        {"top", 100, 50, {50, 60, 150, 120}},
        {"bottom", 100, 120, {50, 50, 150, 130}},
        {"right", 150, 85, {50, 50, 170, 120}},
        {"left", 50, 85, {70, 50, 150, 120}},
        {"top-left", 52, 52, {72, 62, 150, 120}},
        {"top-right", 148, 52, {50, 62, 168, 120}},
        {"bottom-left", 52, 118, {72, 50, 150, 128}},
        {"bottom-right", 148, 118, {50, 50, 168, 128}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handle);
        DragInView(c.x, c.y, c.x + 20, c.y + 10);
        EXPECT_EQ(PageRect(0), c.result);
        EXPECT_EQ(View().Scaled()->Rects()[0], c.result) << "the view shows what the page holds";
        Command(wxID_UNDO);
        EXPECT_EQ(PageRect(0), First);
        EXPECT_FALSE(EditedProject().IsModified());
    }
    Command(wxID_REDO);
    EXPECT_EQ(PageRect(0), cases[std::size(cases) - 1].result) << "the last drag comes back";
}

TEST_F(VistrelWindowTest, APressMovedWithinTheDragDelayLeavesTheRegionWhereItWas)
{
    DragInView(100, 85, 130, 95, false);
    EXPECT_EQ(PageRect(0), First);
    EXPECT_EQ(View().Selected(), 0) << "the press still selects";
    EXPECT_FALSE(Window().History().CanUndo());
}

TEST_F(VistrelWindowTest, EachAlignAndEqualSizeModeActsOnTheClickedRegion)
{
    struct Case {
        int id;
        ViewRect second;  // Second after the mode with First as reference
    };
    const Case cases[] = {
        {MainWindow::ModeAlignTopId, {300, 50, 380, 110}},
        {MainWindow::ModeAlignBottomId, {300, 60, 380, 120}},
        {MainWindow::ModeAlignLeftId, {50, 200, 130, 260}},
        {MainWindow::ModeAlignRightId, {70, 200, 150, 260}},
        {MainWindow::ModeEqualHeightId, {300, 200, 380, 270}},
        {MainWindow::ModeEqualWidthId, {300, 200, 400, 260}},
        {MainWindow::ModeEqualSizeId, {300, 200, 400, 270}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Command(MainWindow::ModeNormalId);
        ClickInView(500, 380);  // outside every region: nothing selected
        Command(c.id);
        EXPECT_TRUE(Window().GetMenuBar()->IsChecked(c.id));
        EXPECT_TRUE(Window().GetToolBar()->GetToolState(c.id));
        ClickInView(100, 85);  // the first click only picks the reference
        EXPECT_EQ(PageRect(1), Second);
        EXPECT_EQ(View().Selected(), 0);
        ClickInView(350, 230);
        EXPECT_EQ(PageRect(1), c.second);
        EXPECT_EQ(PageRect(0), First) << "the reference stays";
        EXPECT_EQ(View().Selected(), 0) << "the selection stays on the reference";
        Command(wxID_UNDO);
        EXPECT_EQ(PageRect(1), Second);
        Command(wxID_REDO);
        EXPECT_EQ(PageRect(1), c.second);
        Command(wxID_UNDO);
    }
}

TEST_F(VistrelWindowTest, RegionKeysMoveGrowShrinkAndDeleteOnePixelAtATime)
{
    ClickInView(100, 85);
    struct Case {
        int key;
        int modifiers;
        ViewRect result;
    };
    const Case cases[] = {
        {WXK_RIGHT, 0, {51, 50, 151, 120}},
        {WXK_UP, 0, {51, 49, 151, 119}},
        {WXK_LEFT, wxMOD_CONTROL, {50, 49, 151, 119}},
        {WXK_DOWN, wxMOD_CONTROL, {50, 49, 151, 120}},
        {WXK_LEFT, wxMOD_CONTROL | wxMOD_SHIFT, {50, 49, 150, 120}},
        {WXK_UP, wxMOD_CONTROL | wxMOD_SHIFT, {50, 49, 150, 119}},
    };
    for (const auto& c : cases) {
        PressKey(c.key, c.modifiers);
        EXPECT_EQ(PageRect(0), c.result) << c.key << " " << c.modifiers;
    }
    PressKey(WXK_DELETE);
    ASSERT_EQ(EditedProject().PageAt(0).Regions().size(), 1u);
    EXPECT_EQ(View().Selected(), -1);
    PressKey(WXK_DELETE);
    EXPECT_EQ(EditedProject().PageAt(0).Regions().size(), 1u)
        << "nothing selected: nothing deleted";

    // One step per key: seven undos bring back the saved page.
    for (int i = 0; i < 7; ++i)
        PressKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(EditedProject().PageAt(0).Regions().size(), 2u);
    EXPECT_EQ(PageRect(0), First);
    EXPECT_FALSE(EditedProject().IsModified());
    PressKey('Z', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(PageRect(0), (ViewRect{51, 50, 151, 120})) << "Ctrl+Shift+Z redoes";
}

TEST_F(VistrelWindowTest, KeysActOnlyInNormalMode)
{
    ClickInView(100, 85);
    Command(MainWindow::ModeAlignTopId);
    PressKey(WXK_RIGHT);
    PressKey(WXK_DELETE);
    EXPECT_EQ(PageRect(0), First);
    EXPECT_EQ(EditedProject().PageAt(0).Regions().size(), 2u);
}

TEST_F(VistrelWindowTest, ARightClickOpensTheFunctionOfThatRegion)
{
    std::vector<wxString> buttons;
    boxes.SetResponder([&](wxDialog& dialog) {
        if (auto* function = dynamic_cast<FunctionDialog*>(&dialog))
            buttons.push_back(function->ButtonField()->GetValue());
        return wxID_CANCEL;
    });
    RightClickInView(350, 230);
    RightClickInView(100, 85);
    EXPECT_EQ(buttons, (std::vector<wxString>{"2", "1"}));
    EXPECT_EQ(View().Selected(), 0);
    EXPECT_FALSE(EditedProject().IsModified()) << "cancelled: nothing changes";
}

TEST_F(VistrelWindowTest, EditedRectanglesSurviveASaveAndReopen)
{
    DragInView(100, 85, 130, 100);
    DragInView(450, 300, 500, 340, false);
    Command(MainWindow::SaveProjectId);
    EXPECT_FALSE(EditedProject().IsModified());
    const auto before = EditedProject().PageAt(0).Regions();
    Window().OpenProject(projectFile);
    EXPECT_EQ(EditedProject().PageAt(0).Regions(), before);
    EXPECT_FALSE(Window().History().CanUndo()) << "another project: the history starts afresh";
}

namespace {
// True when the drawn pointer has ink (not the masked background) at 32 x 32 pixel (x, y).
bool InkAt(const wxImage& image, int x, int y)
{
    return !(image.GetRed(x, y) == image.GetMaskRed() &&
             image.GetGreen(x, y) == image.GetMaskGreen() &&
             image.GetBlue(x, y) == image.GetMaskBlue());
}
}  // namespace

// Normal mode: a four-way arrow inside a region, a double arrow across the diagonal on each
// corner; the pointers are drawn, so every toolkit shows the same arrows.
TEST_F(VistrelWindowTest, ThePointerShowsAMoveArrowInsideAndDiagonalArrowsOnCorners)
{
    struct Case {
        const char* where;
        int x, y;
        DragKind kind;
    };
    const Case cases[] = {
        {"inside", 100, 85, DragKind::Move},
        {"top-left corner", First.left + 2, First.top + 2, DragKind::TopLeft},
        {"top-right corner", First.right - 2, First.top + 2, DragKind::TopRight},
        {"bottom-left corner", First.left + 2, First.bottom - 2, DragKind::BottomLeft},
        {"bottom-right corner", First.right - 2, First.bottom - 2, DragKind::BottomRight},
        {"left edge", First.left + 1, 85, DragKind::Left},
        {"top edge", 100, First.top + 1, DragKind::Top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        wxUIActionSimulator pointer;
        pointer.MouseMove(View().ClientToScreen(wxPoint(c.x, c.y)));
        // The motion reaches the view when the X server passes it on, which a busy machine
        // may take longer than one turn of the event loop to do.
        EXPECT_TRUE(WaitUntil([&] { return View().GetCursor().IsSameAs(DragCursor(c.kind)); }));
    }

    // What the drawn pointers show: the move arrow reaches up, down, left and right through the
    // middle and leaves the corners empty; each diagonal runs between its own two corners.
    const wxImage move = DragCursorImage(DragKind::Move);
    const wxImage falling = DragCursorImage(DragKind::TopLeft);
    const wxImage rising = DragCursorImage(DragKind::TopRight);
    for (const wxImage* image : {&move, &falling, &rising}) {
        ASSERT_TRUE(image->IsOk());
        EXPECT_EQ(image->GetSize(), wxSize(32, 32));
        EXPECT_EQ(image->GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X), 16);
        EXPECT_EQ(image->GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y), 16);
    }
    EXPECT_TRUE(InkAt(move, 16, 4) && InkAt(move, 16, 28) && InkAt(move, 4, 16) &&
                InkAt(move, 28, 16));
    EXPECT_FALSE(InkAt(move, 6, 6) || InkAt(move, 26, 26));
    EXPECT_TRUE(InkAt(falling, 6, 6) && InkAt(falling, 26, 26));
    EXPECT_FALSE(InkAt(falling, 26, 6) || InkAt(falling, 6, 26) || InkAt(falling, 16, 4));
    EXPECT_TRUE(InkAt(rising, 26, 6) && InkAt(rising, 6, 26));
    EXPECT_FALSE(InkAt(rising, 6, 6) || InkAt(rising, 26, 26) || InkAt(rising, 16, 4));
}

// Esc while the button is still held: the band is dropped, a dragged region goes back to where
// the press found it, and neither leaves an undo step.
TEST_F(VistrelWindowTest, EscCancelsARubberBandOrADragUnderWay)
{
    struct Case {
        const char* what;
        wxPoint from, to;
    };
    const Case cases[] = {
        {"a move", {100, 85}, {200, 160}},
        {"a right edge", {First.right - 1, 85}, {First.right + 120, 85}},
        {"a rubber band", {450, 300}, {520, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxUIActionSimulator input;
        input.MouseMove(View().ClientToScreen(c.from));
        YieldToUi();
        input.MouseDown();
        YieldToUi();
        wxMilliSleep(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC) / 2 + 80);
        input.MouseMove(View().ClientToScreen(c.to));
        YieldToUi();
        input.Char(WXK_ESCAPE);
        YieldToUi();
        EXPECT_EQ(View().Scaled()->Rects()[0], First) << "shown where it was";
        input.MouseUp();
        YieldToUi();
        EXPECT_EQ(EditedProject().PageAt(0).Regions().size(), 2u);
        EXPECT_EQ(PageRect(0), First);
        EXPECT_FALSE(Window().History().CanUndo());
        EXPECT_FALSE(EditedProject().IsModified());
    }
}

// A picture of 300 x 100 in a view of at least 400 x 200: a band in the grey beside the picture
// creates nothing and says why in the status bar.
TEST_F(VistrelWindowTest, ARubberBandBesideThePictureIsRefusedWithAWord)
{
    WritePicture(folder / "chica.png", 300, 100);
    Project project;
    project.SetFilePath(folder / "chica.xml");
    auto page = std::make_unique<Page>("Chica");
    page->SetPicture(300, 100, "chica.png", folder);
    project.AddPage(std::move(page));
    WriteProject(project);
    OpenWindow(folder / "chica.xml");
    ASSERT_GE(View().GetClientSize().GetWidth(), 400);
    ASSERT_EQ(View().GetClientSize().GetHeight(), 200);

    DragInView(320, 120, 380, 180, false);
    EXPECT_TRUE(EditedProject().PageAt(0).Regions().empty());
    EXPECT_EQ(Window().GetStatusBar()->GetStatusText(),
              wxString::FromUTF8("La región debe dibujarse sobre la imagen"));

    DragInView(250, 50, 380, 180, false);  // partly on the picture: clipped to it
    ASSERT_EQ(EditedProject().PageAt(0).Regions().size(), 1u);
    EXPECT_EQ(PageRect(0), (ViewRect{250, 50, 299, 99}));
}

// On a 640-pixel-wide picture a region stored past its right edge stays put on Right instead of
// jumping back, and a drag of its right edge onto the left one leaves it 10 pixels wide.
TEST_F(VistrelWindowTest, KeysAndDragsStopAtThePictureEdgeWithoutJumping)
{
    WritePicture(folder / "ancha.png", 640, 400);
    Project project;
    project.SetFilePath(folder / "ancha.xml");
    auto page = std::make_unique<Page>("Ancha");
    page->SetPicture(640, 400, "ancha.png", folder);
    page->AddRegion(Region(500, 100, 704, 200));
    page->AddRegion(Region(100, 250, 200, 350));
    project.AddPage(std::move(page));
    WriteProject(project);
    OpenWindow(folder / "ancha.xml");
    ASSERT_DOUBLE_EQ(View().Scaled()->Scale(), 1.0);

    ClickInView(550, 150);
    PressKey(WXK_RIGHT);
    EXPECT_EQ(PageRect(0), (ViewRect{500, 100, 704, 200}));
    PressKey(WXK_LEFT);
    EXPECT_EQ(PageRect(0), (ViewRect{499, 100, 703, 200}));

    DragInView(199, 300, 102, 300);
    EXPECT_EQ(PageRect(1), (ViewRect{100, 250, 110, 350}));
    DragInView(109, 300, 40, 300);  // that edge (now 110) dragged past the other: sides swap
    EXPECT_EQ(PageRect(1), (ViewRect{40, 250, 100, 350}));
}
