// Zoom, scroll bars, the grid and the region tooltips with the real pointer and keyboard. The
// fixture's page is a 600 x 400 picture shown at 100 % when fitted.
#include "tests/mapper/gui/vistrel_window_fixture.h"

#include "mapper/gui/editor_settings.h"
#include "tests/support/ui_steps.h"

#include <wx/fileconf.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

using namespace vistrel;

namespace {

wxString StatusField(MainWindow& window, int field)
{
    return window.GetStatusBar()->GetStatusText(field);
}

}  // namespace

TEST_F(VistrelWindowTest, CtrlPlusAndMinusZoomWithScrollBarsAndNoUndoStep)
{
    EXPECT_DOUBLE_EQ(View().View().Zoom(), 1.0);
    EXPECT_EQ(StatusField(Window(), 1), "100 %");
    EXPECT_FALSE(Window().GetMenuBar()->IsEnabled(MainWindow::ZoomFitId)) << "fitted already";

    PressKey('+', wxMOD_CONTROL);
    EXPECT_DOUBLE_EQ(View().View().Zoom(), 2.0);
    EXPECT_EQ(StatusField(Window(), 1), "200 %");
    PressKey('=', wxMOD_CONTROL);
    EXPECT_DOUBLE_EQ(View().View().Zoom(), 3.0) << "Ctrl and the unshifted plus key";
    // The page is larger than the view now: both scroll bars cover all of it.
    YieldToUi();
    EXPECT_EQ(View().GetScrollRange(wxHORIZONTAL), 1800);
    EXPECT_EQ(View().GetScrollRange(wxVERTICAL), 1200);
    EXPECT_LT(View().GetScrollThumb(wxHORIZONTAL), 1800);
    EXPECT_GT(View().GetScrollThumb(wxHORIZONTAL), 0);

    PressKey('-', wxMOD_CONTROL);
    EXPECT_DOUBLE_EQ(View().View().Zoom(), 2.0);
    PressKey('0', wxMOD_CONTROL);
    EXPECT_DOUBLE_EQ(View().View().Zoom(), 1.0) << "fit to the window";
    PressKey('-', wxMOD_CONTROL);
    EXPECT_LT(View().View().Zoom(), 1.0) << "smaller than the fitted page";
    PressKey('1', wxMOD_CONTROL);
    EXPECT_DOUBLE_EQ(View().View().Zoom(), 1.0) << "100 %";
    for (int i = 0; i < 8; ++i)
        Command(MainWindow::ZoomInId);
    EXPECT_DOUBLE_EQ(View().View().Zoom(), 8.0) << "800 % at most";
    EXPECT_FALSE(Window().GetMenuBar()->IsEnabled(MainWindow::ZoomInId));

    EXPECT_FALSE(Window().History().CanUndo()) << "zoom is a way of looking, not an edit";
    EXPECT_FALSE(EditedProject().IsModified());
    EXPECT_EQ(PageRect(0), First);
}

TEST_F(VistrelWindowTest, At400PercentRegionsAreCreatedMovedAndSizedInPicturePixels)
{
    for (int i = 0; i < 3; ++i)
        Command(MainWindow::ZoomInId);
    ASSERT_DOUBLE_EQ(View().View().Zoom(), 4.0);

    // Picture pixel (200, 150) at the top-left corner; each picture pixel four window pixels.
    View().ScrollPageTo(800, 600);
    DragInView(40, 40, 123, 103, false);
    ASSERT_EQ(EditedProject().PageAt(0).Regions().size(), 3u);
    EXPECT_EQ(PageRect(2), (ViewRect{210, 160, 230, 175}));
    EXPECT_EQ(StatusField(Window(), 2), "230, 175") << "the pointer in picture pixels";

    // First then spans window pixels 100 to 503 across and 50 to 333 down, inside the scroll
    // bars.
    View().ScrollPageTo(100, 150);
    struct Case {
        const char* what;
        int x, y;  // window pixels
        ViewRect result;
    };
    const Case cases[] = {
        {"move", 200, 200, {60, 55, 160, 125}},
        {"right edge", 502, 200, {50, 50, 160, 120}},
        {"bottom-right corner", 502, 332, {50, 50, 160, 125}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Forty window pixels across and twenty down: ten and five picture pixels.
        DragInView(c.x, c.y, c.x + 40, c.y + 20);
        EXPECT_EQ(PageRect(0), c.result);
        EXPECT_EQ(StatusField(Window(), 3),
                  wxString::FromUTF8("Región ") +
                      wxString::Format("%d, %d - %d, %d (%d x %d)", PageRect(0).left,
                                       PageRect(0).top, PageRect(0).right, PageRect(0).bottom,
                                       PageRect(0).Width(), PageRect(0).Height()));
        Command(wxID_UNDO);
        EXPECT_EQ(PageRect(0), First);
    }

    // A key still moves by one picture pixel.
    ClickInView(200, 200);
    PressKey(WXK_RIGHT);
    EXPECT_EQ(PageRect(0), (ViewRect{51, 50, 151, 120}));
    Command(wxID_UNDO);

    // An align mode: the reference picked, the page scrolled to the other region, which is
    // clicked and takes the reference's top.
    Command(MainWindow::ModeAlignTopId);
    ClickInView(150, 100);
    EXPECT_EQ(View().Selected(), 0);
    View().ScrollPageTo(1100, 700);  // Second from window pixel (100, 100)
    ClickInView(220, 160);
    EXPECT_EQ(PageRect(1), (ViewRect{300, 50, 380, 110}));
    EXPECT_EQ(PageRect(0), First);
}

TEST_F(VistrelWindowTest, TheGridSnapsCreatingMovingAndResizingAndIsRemembered)
{
    EXPECT_FALSE(View().GridShown()) << "off by default";
    PressKey('G', wxMOD_CONTROL);
    ASSERT_TRUE(View().GridShown());
    EXPECT_EQ(View().GridSize(), 10);
    EXPECT_TRUE(Window().GetMenuBar()->IsChecked(MainWindow::GridId));

    struct Case {
        const char* what;
        int x, y, toX, toY;
        std::size_t region;
        ViewRect result;
    };
    const Case cases[] = {
        {"band", 203, 207, 247, 236, 2, {200, 210, 250, 240}},
        {"move", 100, 85, 113, 91, 0, {60, 60, 160, 130}},
        {"right edge", 150, 85, 167, 90, 0, {50, 50, 170, 120}},
        {"top-left corner", 52, 52, 37, 44, 0, {40, 40, 150, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DragInView(c.x, c.y, c.toX, c.toY, c.region == 0);
        ASSERT_GT(EditedProject().PageAt(0).Regions().size(), c.region);
        EXPECT_EQ(PageRect(c.region), c.result);
        Command(wxID_UNDO);
        EXPECT_EQ(PageRect(0), First);
    }

    Command(MainWindow::FirstGridSizeId + 5);  // 25 pixels
    EXPECT_EQ(View().GridSize(), 25);
    EXPECT_EQ(LoadEditorSettings(), (EditorSettings{true, 25}));
    EXPECT_FALSE(Window().History().CanUndo()) << "the grid is a setting, not an edit";

    // A new window, as at the next start, shows the grid as it was left.
    OpenWindow(projectFile);
    EXPECT_TRUE(View().GridShown());
    EXPECT_EQ(View().GridSize(), 25);
    EXPECT_TRUE(Window().GetMenuBar()->IsChecked(MainWindow::GridId));
    EXPECT_TRUE(Window().GetMenuBar()->IsChecked(MainWindow::FirstGridSizeId + 5));
    DragInView(100, 85, 120, 100);
    EXPECT_EQ(PageRect(0), (ViewRect{75, 75, 175, 145})) << "70 and 65 go to 75";
    Command(wxID_UNDO);

    PressKey('G', wxMOD_CONTROL);
    EXPECT_FALSE(View().GridShown());
    EXPECT_EQ(LoadEditorSettings(), (EditorSettings{false, 25}));
    DragInView(100, 85, 113, 91);
    EXPECT_EQ(PageRect(0), (ViewRect{63, 56, 163, 126})) << "no grid, no snapping";
}

TEST_F(VistrelWindowTest, ARegionsFunctionShowsInATooltipWhileThePointerRestsOnIt)
{
    wxUIActionSimulator pointer;
    // The pointer rests at (x, y) until the view's tooltip says `text` (or a generous while).
    const auto tooltipAt = [&](int x, int y, const wxString& text) {
        pointer.MouseMove(View().ClientToScreen(wxPoint(x, y)));
        YieldToUi();
        WaitUntil([&] { return View().GetToolTipText() == text; });
        return View().GetToolTipText();
    };
    const wxString first = "Sector: Sala\nAlias: 1\nConectividad: wifi";
    const wxString second = "Sector: Sala\nAlias: 2\nConectividad: wifi";
    EXPECT_EQ(tooltipAt(100, 85, first), first);
    EXPECT_EQ(tooltipAt(250, 300, ""), "") << "no region, no tooltip";
    EXPECT_EQ(tooltipAt(340, 230, second), second);

    Command(MainWindow::ZoomInId);
    View().ScrollPageTo(0, 0);
    EXPECT_EQ(tooltipAt(200, 170, first), first) << "at 200 % too";
}
