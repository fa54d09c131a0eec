/*
 * Checks the page as shown in the editor: ScaledPage multiplies picture coordinates by a scale for
 * display and hit testing, and ToPage divides to write an edited rectangle back. Both directions
 * round, so the tests look at halves, thirds and extreme sizes.
 */
#include "mapper/editing/scaled_page.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

Page BlankPage(int width, int height)
{
    Page page("Inicio");
    page.SetPictureBlank(width, height, "inicio.png");
    return page;
}

TEST(ScaledPage, RegionsShowScaledWithHalvesRoundedUpward)
{
    Page page = BlankPage(2000, 1828);
    page.AddRegion(Region(100, 100, 300, 201));
    const ScaledPage scaled(page, 0.5);
    EXPECT_EQ(scaled.Picture().Width(), 1000);
    EXPECT_EQ(scaled.Picture().Height(), 914);
    ASSERT_EQ(scaled.Count(), 1u);
    EXPECT_EQ(scaled.Rects()[0], (ViewRect{50, 50, 150, 101})) << "100.5 rounds up";
}

TEST(ScaledPage, WriteBackDividesByTheScale)
{
    const ScaledPage scaled(BlankPage(2000, 1000), 0.5);
    // The key gives 51 to 151 across, which doubles to 102 and 302. The bottom of 101 becomes 202,
    // although a page value of 201 is also shown as 101: rounding can shift a side by one.
    const Region moved = scaled.ToPage(AfterKey({50, 50, 150, 101}, RegionKey::MoveRight));
    EXPECT_EQ(moved, Region(102, 100, 302, 202)) << "one view pixel is two picture pixels";

    const ScaledPage third(BlankPage(3000, 3000), 1.0 / 3.0);
    EXPECT_EQ(third.ToPage({1, 2, 10, 11}), Region(3, 6, 30, 33));
    EXPECT_EQ(third.ToView(Region(3, 6, 30, 33)), (ViewRect{1, 2, 10, 11})) << "and back again";
}

TEST(ScaledPage, HitTestTakesTheFirstRegionWithEdgesIncluded)
{
    Page page = BlankPage(400, 200);
    page.AddRegion(Region(10, 10, 100, 100));
    page.AddRegion(Region(50, 50, 150, 150));
    const ScaledPage scaled(page, 1.0);
    EXPECT_EQ(scaled.HitTest(60, 60), 0) << "the one created first wins in the overlap";
    EXPECT_EQ(scaled.HitTest(150, 150), 1);
    // HandleAt would still take the left edge at this distance; hit testing has no such margin.
    EXPECT_EQ(scaled.HitTest(5, 50), -1) << "five pixels left of the edge is outside";
    EXPECT_EQ(scaled.HitTest(10, 10), 0);
}

TEST(ScaledPage, HostileSizesAndCoordinatesGiveAUsablePage)
{
    Page page = BlankPage(2147483647, 1);
    // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit in an
    // int before the minus is applied.
    page.AddRegion(Region(-2147483647 - 1, 0, 2147483647, 5));
    const ScaledPage scaled(page, FitScale(2147483647, 1, 1280, 900));
    EXPECT_LE(scaled.Picture().Width(), 1280);
    const ViewRect rect = scaled.Rects()[0];
    EXPECT_LE(rect.left, rect.right);
    EXPECT_GT(rect.Width(), 0) << "no overflow in the width";

    const ScaledPage empty(BlankPage(0, 0), 1.0);
    EXPECT_TRUE(empty.Area().IsEmpty());
}

}  // namespace
}  // namespace vistrel
