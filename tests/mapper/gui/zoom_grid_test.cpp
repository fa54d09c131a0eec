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
    EXPECT_EQ(PageRect(0), kFirst);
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

    // kFirst then spans window pixels 100 to 503 across and 50 to 333 down, inside the scroll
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
        EXPECT_EQ(PageRect(0), kFirst);
    }

    // A key still moves by one picture pixel.
    ClickInView(200, 200);
    PressKey(WXK_RIGHT);
    EXPECT_EQ(PageRect(0), (ViewRect{51, 50, 151, 120}));
}
