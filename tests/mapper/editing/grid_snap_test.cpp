/*
 * Checks how drags in the region editor land on a grid whose lines are counted in picture pixels,
 * while pointers and rectangles are in editing units that may be scaled down. A drag takes two
 * steps: DragPointer adjusts the pointer, then DraggedOnPicture applies it and enforces the
 * picture edge and the minimum size, so those limits win over the grid. The last test covers the
 * tooltip text built from a region's function.
 */
#include "mapper/editing/grid_snap.h"
#include "mapper/editing/function_text.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

TEST(GridSnap, ValuesGoToTheNearestLineInPicturePixels)
{
    struct Case {
        int size;
        double editScale;
        int value;
        int snapped;
    };
    const Case cases[] = {
        {10, 1.0, 0, 0},     {10, 1.0, 4, 0},   {10, 1.0, 5, 10},  {10, 1.0, 14, 10},
        {10, 1.0, 596, 600}, {25, 1.0, 37, 25}, {25, 1.0, 38, 50}, {10, 1.0, -4, 0},
        {10, 0.5, 7, 5},     {10, 0.5, 8, 10},  {16, 0.25, 9, 8},  {10, 1.0 / 3, 5, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "grid " << c.size << " scale " << c.editScale << " value " << c.value);
        EXPECT_EQ(GridSnap(c.size, c.editScale).Snapped(c.value), c.snapped);
    }
    EXPECT_FALSE(GridSnap().IsOn());
    EXPECT_EQ(GridSnap().Snapped(13), 13) << "no grid, no snapping";
    EXPECT_EQ(GridSnap(0, 1.0).Snapped(13), 13);
}

// A move snaps the region's top-left corner rather than the pointer: the pointer has to become
// (118, 73) so that the shift is (+28, +3). For an edge the pointer itself is snapped, since the
// edge goes where it points: 214 becomes 210.
TEST(GridSnap, DragsPutWhatTheyMoveOnTheLines)
{
    const GridSnap grid(10, 1.0);
    const ViewRect start{52, 47, 131, 98};
    struct Case {
        const char* what;
        DragKind kind;
        int x, y;  // the pointer, pressed at (90, 70)
        ViewRect dragged;
    };
    const PictureArea area{600, 400};
    const Case cases[] = {
        // Moving by (+23, +6) would put the corner at (75, 53): it goes to (80, 50), size kept.
        {"move", DragKind::Move, 113, 76, {80, 50, 159, 101}},
        {"right edge", DragKind::Right, 214, 70, {52, 47, 210, 98}},
        {"left edge", DragKind::Left, 17, 70, {20, 47, 131, 98}},
        {"bottom-right corner", DragKind::BottomRight, 176, 163, {52, 47, 180, 160}},
        {"top edge past the bottom", DragKind::Top, 90, 124, {52, 98, 131, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GridSnap::Point pointer = grid.DragPointer(start, c.kind, c.x, c.y, 90, 70);
        EXPECT_EQ(DraggedOnPicture(start, c.kind, pointer.x, pointer.y, 90, 70, area), c.dragged);
    }
    EXPECT_EQ(GridSnap().DragPointer(start, DragKind::Move, 113, 76, 90, 70),
              (GridSnap::Point{113, 76}));
}

TEST(GridSnap, ASnappedEdgeStillStopsAtThePictureAndKeepsTheMinimumSize)
{
    const GridSnap grid(25, 1.0);
    const PictureArea area{640, 480};
    const ViewRect start{500, 100, 600, 200};
    // The nearest line, 650, lies past the picture: the edge stops at its last pixel.
    auto pointer = grid.DragPointer(start, DragKind::Right, 646, 150, 600, 150);
    EXPECT_EQ(DraggedOnPicture(start, DragKind::Right, pointer.x, pointer.y, 600, 150, area),
              (ViewRect{500, 100, 639, 200}));
    // Snapped onto the opposite edge, the region keeps its ten pixels.
    pointer = grid.DragPointer(start, DragKind::Right, 505, 150, 600, 150);
    EXPECT_EQ(
        DraggedOnPicture(start, DragKind::Right, pointer.x, pointer.y, 600, 150, area).Width(),
        MinimumBand);
}

// Empty fields leave no line, and the lines have their own order: the page, third among the
// fields, is written last, with /back shown as "anterior".
TEST(FunctionTooltip, ShowsTheFunctionLineByLine)
{
    EXPECT_EQ(FunctionTooltip({}), "Sin función");
    EXPECT_EQ(FunctionTooltip({"Sala", "2", "", "wifi", ""}),
              "Sector: Sala\nAlias: 2\nConectividad: wifi");
    EXPECT_EQ(FunctionTooltip({"", "", "/back", "", ""}), "Página: anterior");
    EXPECT_EQ(FunctionTooltip({"Sala", "3", "Luces", "bt", "AA:BB:CC:DD:EE:FF"}),
              "Sector: Sala\nAlias: 3\nConectividad: bt\nMAC: AA:BB:CC:DD:EE:FF\nPágina: Luces");
    EXPECT_EQ(FunctionTooltip({"", "", "", "wifi", "AA:BB"}), "Conectividad: wifi")
        << "an address left from Bluetooth is not shown for WiFi";
}

}  // namespace
}  // namespace vistrel
