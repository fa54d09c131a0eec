/*
 * Checks the arithmetic that ties a picture, its fitted scale, the zoom, the scroll position and
 * the view's size together. A test gives a Viewport its picture and usually a client size, then
 * changes zoom or scroll and reads the mapping back. Up to 100 % an editing unit is one window
 * pixel at the zoom's scale; above that it is one picture pixel, drawn several window pixels wide.
 * Zoom and scroll requests outside their range are clamped, not refused.
 */
#include "mapper/editing/viewport.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// A 4000 x 3000 picture fitted at 25 % into a 1000 x 750 view.
Viewport FittedPlan()
{
    Viewport viewport;
    // 4000 * 0.25 = 1000 and 3000 * 0.25 = 750, so the fitted page fills the view exactly and
    // leaves nothing to scroll.
    viewport.SetPicture(4000, 3000, 0.25);
    viewport.SetClientSize(1000, 750);
    return viewport;
}

TEST(Viewport, ZoomStepsGoThroughTheFittedScaleUpTo800Percent)
{
    Viewport viewport = FittedPlan();
    std::vector<double> zooms = {viewport.Zoom()};
    // The ninth step reaches 8.0; the last three show that zooming in at the top stays there.
    for (int i = 0; i < 12; ++i) {
        viewport.SetZoom(viewport.ZoomedIn(), 0, 0);
        zooms.push_back(viewport.Zoom());
    }
    const std::vector<double> expected = {0.25, 1.0 / 3, 0.5, 2.0 / 3, 1.0, 2.0, 3.0,
                                          4.0,  6.0,     8.0, 8.0,     8.0, 8.0};
    ASSERT_EQ(zooms.size(), expected.size());
    for (std::size_t i = 0; i < zooms.size(); ++i)
        EXPECT_DOUBLE_EQ(zooms[i], expected[i]) << "step " << i;

    // An explicit zoom is clamped at both ends: 0.01 becomes 0.125 here, and 20.0 becomes 8.0
    // below.
    viewport.SetZoom(0.01, 0, 0);
    EXPECT_DOUBLE_EQ(viewport.Zoom(), 0.125) << "never below the smallest step";
    viewport.SetZoom(viewport.ZoomedIn(), 0, 0);
    viewport.SetZoom(viewport.ZoomedIn(), 0, 0);
    EXPECT_DOUBLE_EQ(viewport.Zoom(), 0.25);
    EXPECT_TRUE(viewport.IsFitted()) << "the 25 % step is the fitted scale";
    viewport.SetZoom(20.0, 0, 0);
    EXPECT_DOUBLE_EQ(viewport.Zoom(), 8.0);
}

TEST(Viewport, AFittedScaleBetweenStepsIsAStepOfItsOwn)
{
    Viewport viewport;
    // 0.45 lies between the steps 1/3 and 0.5. The zoom starts at the fitted scale, so both
    // neighbours are read from there without a SetZoom first.
    viewport.SetPicture(2000, 1828, 0.45);
    EXPECT_DOUBLE_EQ(viewport.ZoomedOut(), 1.0 / 3);
    EXPECT_DOUBLE_EQ(viewport.ZoomedIn(), 0.5);
    viewport.SetZoom(0.5, 0, 0);
    EXPECT_DOUBLE_EQ(viewport.ZoomedOut(), 0.45) << "back to the fit on the way down";
}

TEST(Viewport, MapsWindowPixelsToEditingUnitsAtEveryZoom)
{
    struct Case {
        double zoom;
        int scrollX;
        int windowX;
        int editX;
        double editScale;
        int magnification;
        int contentWidth;
    };
    // Above 100 % the unit is (scroll + window pixel) / magnification rounded down: (400 + 3) / 4
    // = 100 and (8 + 7) / 8 = 1. The content width is 4000 * zoom.
    const Case cases[] = {
        {0.25, 0, 0, 0, 0.25, 1, 1000},      // fitted: one unit per window pixel
        {0.25, 0, 999, 999, 0.25, 1, 1000},  //
        {0.5, 0, 10, 10, 0.5, 1, 2000},      // below 100 %: units at the zoom's scale
        {1.0, 300, 10, 310, 1.0, 1, 4000},   // 100 %: picture pixels, scrolled
        {4.0, 0, 0, 0, 1.0, 4, 16000},       // 400 %: four window pixels a picture pixel
        {4.0, 0, 3, 0, 1.0, 4, 16000},       //
        {4.0, 0, 4, 1, 1.0, 4, 16000},       //
        {4.0, 400, 3, 100, 1.0, 4, 16000},   //
        {8.0, 8, 7, 1, 1.0, 8, 32000},       //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " window x " << c.windowX);
        Viewport viewport = FittedPlan();
        viewport.SetZoom(c.zoom, 0, 0);
        viewport.ScrollTo(c.scrollX, 0);
        // Reading the scroll back first shows that ScrollTo did not clamp it, since the expected
        // unit depends on it.
        EXPECT_EQ(viewport.ScrollX(), c.scrollX);
        EXPECT_EQ(viewport.ToEditX(c.windowX), c.editX);
        EXPECT_DOUBLE_EQ(viewport.EditScale(), c.editScale);
        EXPECT_EQ(viewport.Magnification(), c.magnification);
        EXPECT_EQ(viewport.ContentWidth(), c.contentWidth);
    }
}

TEST(Viewport, ARegionCoversTheWindowPixelsOfItsEdgePixels)
{
    Viewport viewport = FittedPlan();
    EXPECT_EQ(viewport.ToWindow({10, 20, 30, 40}), (WindowBox{10, 20, 30, 40})) << "fitted";
    viewport.SetZoom(4.0, 0, 0);
    // Vertically, rows 20 to 40 span window pixels 80 to 163, less the scroll of 40: 40 to 123.
    viewport.ScrollTo(20, 40);
    // Picture pixel 10 spans window pixels 40 to 43, less the scroll; pixel 30 ends at 123.
    EXPECT_EQ(viewport.ToWindow({10, 20, 30, 40}), (WindowBox{20, 40, 103, 123}));
    // Every window pixel of the box maps back into the region, and none beside it.
    EXPECT_EQ(viewport.ToEditX(20), 10);
    // (103 + 20) / 4 = 30, while one pixel further on, 124 / 4 = 31.
    EXPECT_EQ(viewport.ToEditX(103), 30);
    EXPECT_EQ(viewport.ToEditX(19), 9);
    EXPECT_EQ(viewport.ToEditX(104), 31);
}

TEST(Viewport, ZoomKeepsThePointUnderTheAnchorAndScrollStaysInRange)
{
    Viewport viewport = FittedPlan();
    // Window pixel (500, 375) shows picture pixel (2000, 1500) when fitted.
    viewport.SetZoom(4.0, 500, 375);
    EXPECT_EQ(viewport.ToEditX(500), 2000);
    EXPECT_EQ(viewport.ToEditY(375), 1500);
    // The scroll is 7500, and (7500 + 500) / 4 gives back pixel 2000.
    EXPECT_EQ(viewport.ScrollX(), 2000 * 4 - 500);

    viewport.SetZoom(1.0, 0, 0);
    EXPECT_EQ(viewport.ToEditX(0), 2000 - 500 / 4) << "the top-left point stays";

    // The vertical limit is the content height at 100 % less the view's: 3000 - 750 = 2250.
    viewport.ScrollTo(-50, 99999);
    EXPECT_EQ(viewport.ScrollX(), 0);
    EXPECT_EQ(viewport.ScrollY(), 3000 - 750) << "the page's bottom edge at the window's";
    viewport.SetZoom(viewport.FitScale(), 0, 0);
    EXPECT_EQ(viewport.ScrollX(), 0);
    EXPECT_EQ(viewport.ScrollY(), 0) << "the whole page fits: nothing to scroll";
}

TEST(Viewport, PicturePixelsAndHandleMargins)
{
    EXPECT_EQ(PicturePixel(50, 0.5), 100);
    EXPECT_EQ(PicturePixel(1, 1.0 / 3), 3);
    EXPECT_EQ(PicturePixel(77, 1.0), 77);
    Viewport viewport = FittedPlan();
    // The margin is in editing units, so it shrinks as they grow on screen; 5, 2 and 0 agree with
    // 5 / 1, 5 / 2 and 5 / 8 rounded down.
    EXPECT_EQ(viewport.HandleMargin(), 5);
    viewport.SetZoom(2.0, 0, 0);
    EXPECT_EQ(viewport.HandleMargin(), 2);
    viewport.SetZoom(8.0, 0, 0);
    EXPECT_EQ(viewport.HandleMargin(), 0) << "the edge pixel itself, eight window pixels wide";
    // Plain C++ division would give 0 for -1 / 4; rounding down puts a position just before the
    // origin in unit -1.
    EXPECT_EQ(FloorDivide(-1, 4), -1);
    EXPECT_EQ(FloorDivide(-4, 4), -1);
    EXPECT_EQ(FloorDivide(7, 4), 1);
}

}  // namespace
}  // namespace vistrel
