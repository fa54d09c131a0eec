/*
 * Pins down the rectangle arithmetic behind mouse drags, arrow keys, alignment modes and fitting.
 * HandleAt turns a press into a DragKind, which DraggedOnPicture applies to the starting
 * rectangle; AfterKey does the bare step of a key and KeyedOnPicture the same step within the
 * picture. Right and bottom are the last pixels a rectangle covers when it is held against a
 * picture, so 640 pixels end at 639, while a width is simply right minus left. Results have their
 * sides in order even when an edge crosses its opposite.
 */
#include "mapper/editing/region_geometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace vistrel {
namespace {

// The common starting rectangle, 100 wide and 80 high. It is also the reference that AppliedMode
// aligns to, so changing it changes expectations in several tests.
constexpr ViewRect Region{100, 100, 200, 180};

// Each axis is judged by itself and the two answers combine into a corner. At (100, 105) both left
// and top are within 5, giving TopLeft; at (100, 106) the top is 6 away and Left remains. The
// reach is the same inside and outside: 95 and 205 still count, 194 does not.
TEST(HandleAt, FiveViewPixelsFromAnEdgeTakeThatEdge)
{
    struct Case {
        int x, y;
        DragKind kind;
    };
    const Case cases[] = {
        {150, 140, DragKind::Move},       {150, 95, DragKind::Top},
        {150, 185, DragKind::Bottom},     {205, 140, DragKind::Right},
        {95, 140, DragKind::Left},        {100, 105, DragKind::TopLeft},
        {100, 106, DragKind::Left},       {200, 100, DragKind::TopRight},
        {104, 176, DragKind::BottomLeft}, {196, 184, DragKind::BottomRight},
        {150, 106, DragKind::Move},       {194, 140, DragKind::Move},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HandleAt(Region, c.x, c.y), c.kind) << c.x << ", " << c.y;
}

// On a narrow region one press is within reach of both opposite edges, here 4 pixels from each
// side, so the order in which edges are tried decides.
TEST(HandleAt, LeftAndTopWinOnANarrowRegion)
{
    EXPECT_EQ(HandleAt({100, 100, 108, 200}, 104, 150), DragKind::Left)
        << "8 pixels wide, pressed in the middle";
    EXPECT_EQ(HandleAt({100, 100, 200, 106}, 150, 103), DragKind::Top);
}

// A move adds the distance from the press, here (+80, -80). The other kinds ignore the press and
// put their edge on the pointer itself, after which crossed sides are swapped: a bottom edge taken
// to 60, above the top at 100, gives 60 to 100.
TEST(DraggedOnPicture, EachKindMovesItsEdgesToThePointer)
{
    struct Case {
        DragKind kind;
        ViewRect result;
    };
    // Pressed at (150, 140), pointer now at (230, 60), on a picture large enough for all.
    const Case cases[] = {
        {DragKind::Move, {180, 20, 280, 100}},        {DragKind::Top, {100, 60, 200, 180}},
        {DragKind::Bottom, {100, 60, 200, 100}},      {DragKind::Right, {100, 100, 230, 180}},
        {DragKind::Left, {200, 100, 230, 180}},       {DragKind::TopLeft, {200, 60, 230, 180}},
        {DragKind::TopRight, {100, 60, 230, 180}},    {DragKind::BottomLeft, {200, 60, 230, 100}},
        {DragKind::BottomRight, {100, 60, 230, 100}}, {DragKind::None, Region},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DraggedOnPicture(Region, c.kind, 230, 60, 150, 140, PictureArea{1000, 1000}),
                  c.result)
            << static_cast<int>(c.kind);
}

// On a 640 x 480 picture: nothing leaves it, nothing jumps back, nothing gets thinner than 10.
TEST(DraggedOnPicture, StopsAtThePictureAndNeverGoesBelowTheMinimum)
{
    // The last usable pixels are 639 and 479, which is where the clamped edges below end.
    const PictureArea area{640, 480};
    struct Case {
        const char* what;
        ViewRect start;
        DragKind kind;
        int pressX, pressY, x, y;
        ViewRect result;
    };
    // The minimum is kept by moving the dragged edge away from the fixed one, on the side where
    // the pointer is: 196 against 200 leaves 4 pixels, so the edge goes to 190, and a bottom at 95
    // under a top of 100 goes to 90. At the picture's edge there is no room beyond, so the band is
    // laid inward, 629 to 639. A region that starts outside, like the one ending at 704, is held
    // there instead of being pulled in.
    const Case cases[] = {
        {"a move stops at the right edge with its size",
         {500, 100, 600, 200},
         DragKind::Move,
         550,
         150,
         700,
         150,
         {539, 100, 639, 200}},
        {"a move stops at the top edge",
         {500, 100, 600, 200},
         DragKind::Move,
         550,
         150,
         550,
         0,
         {500, 0, 600, 100}},
        {"a region already past the edge does not jump back",
         {500, 100, 704, 200},
         DragKind::Move,
         550,
         150,
         560,
         150,
         {500, 100, 704, 200}},
        {"but it moves away from that edge",
         {500, 100, 704, 200},
         DragKind::Move,
         550,
         150,
         540,
         150,
         {490, 100, 694, 200}},
        {"a right edge stops at the picture's edge",
         {500, 100, 600, 200},
         DragKind::Right,
         600,
         150,
         900,
         150,
         {500, 100, 639, 200}},
        {"a left edge dragged past the right one swaps sides",
         {100, 100, 200, 200},
         DragKind::Left,
         100,
         150,
         300,
         150,
         {200, 100, 300, 200}},
        {"a left edge dropped on the right one keeps 10 pixels",
         {100, 100, 200, 200},
         DragKind::Left,
         100,
         150,
         196,
         150,
         {190, 100, 200, 200}},
        {"past the right edge at the picture's edge: 10 pixels on the picture",
         {700 - 100, 300, 639, 450},
         DragKind::Left,
         600,
         350,
         850,
         350,
         {629, 300, 639, 450}},
        {"a bottom edge dragged onto the top one keeps 10 pixels",
         {100, 100, 200, 200},
         DragKind::Bottom,
         150,
         200,
         150,
         95,
         {100, 90, 200, 100}},
        {"a corner drag keeps both sides",
         {100, 100, 200, 200},
         DragKind::BottomRight,
         200,
         200,
         -50,
         700,
         {0, 100, 100, 479}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DraggedOnPicture(c.start, c.kind, c.x, c.y, c.pressX, c.pressY, area), c.result)
            << c.what;
}

// A plain clamp would pull a region ending at 704 back to 639 when the right key is pressed, a
// jump in the wrong direction. Such a key has to do nothing, while keys leading inward still work
// one pixel at a time, even if the result, 703, is still outside.
TEST(KeyedOnPicture, AKeyStopsAtThePictureEdgeAndNeverMovesTheOtherWay)
{
    const PictureArea area{640, 480};
    struct Case {
        ViewRect rect;
        RegionKey key;
        ViewRect result;
    };
    const Case cases[] = {
        {{500, 100, 704, 200}, RegionKey::MoveRight, {500, 100, 704, 200}},
        {{500, 100, 704, 200}, RegionKey::MoveLeft, {499, 100, 703, 200}},
        {{539, 100, 639, 200}, RegionKey::MoveRight, {539, 100, 639, 200}},
        {{0, 0, 50, 50}, RegionKey::MoveUp, {0, 0, 50, 50}},
        {{0, 0, 50, 50}, RegionKey::MoveDown, {0, 1, 50, 51}},
        {{500, 100, 639, 200}, RegionKey::GrowRight, {500, 100, 639, 200}},
        {{500, 100, 704, 200}, RegionKey::GrowRight, {500, 100, 704, 200}},
        {{0, 100, 50, 200}, RegionKey::GrowLeft, {0, 100, 50, 200}},
        {{500, 100, 704, 200}, RegionKey::ShrinkFromRight, {500, 100, 703, 200}},
        {{100, 100, 200, 479}, RegionKey::GrowDown, {100, 100, 200, 479}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyedOnPicture(c.rect, c.key, area), c.result) << static_cast<int>(c.key);
}

// The third argument is the reference and the second the one that changes. Aligning right puts the
// right side on 200 and keeps the width of 40, so the left becomes 160; equal height takes 80 from
// the reference, so 50 becomes 130 at the bottom.
TEST(AppliedMode, AlignKeepsTheSizeAndEqualSizeKeepsTheTopLeftCorner)
{
    const ViewRect target{300, 50, 340, 70};  // 40 wide, 20 high
    struct Case {
        EditMode mode;
        ViewRect result;
    };
    const Case cases[] = {
        {EditMode::Normal, target},
        {EditMode::AlignTop, {300, 100, 340, 120}},
        {EditMode::AlignBottom, {300, 160, 340, 180}},
        {EditMode::AlignLeft, {100, 50, 140, 70}},
        {EditMode::AlignRight, {160, 50, 200, 70}},
        {EditMode::EqualHeight, {300, 50, 340, 130}},
        {EditMode::EqualWidth, {300, 50, 400, 70}},
        {EditMode::EqualSize, {300, 50, 400, 130}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppliedMode(c.mode, target, Region), c.result) << static_cast<int>(c.mode);
}

// No picture limits apply here. Moves shift both opposite sides, while grow and shrink keys shift
// a single one.
TEST(AfterKey, OnePixelPerKeyAndAShrinkPastZeroTurnsTheRectangleOver)
{
    struct Case {
        RegionKey key;
        ViewRect result;
    };
    const Case cases[] = {
        {RegionKey::MoveLeft, {99, 100, 199, 180}},
        {RegionKey::MoveRight, {101, 100, 201, 180}},
        {RegionKey::MoveUp, {100, 99, 200, 179}},
        {RegionKey::MoveDown, {100, 101, 200, 181}},
        {RegionKey::GrowLeft, {99, 100, 200, 180}},
        {RegionKey::GrowRight, {100, 100, 201, 180}},
        {RegionKey::GrowUp, {100, 99, 200, 180}},
        {RegionKey::GrowDown, {100, 100, 200, 181}},
        {RegionKey::ShrinkFromRight, {100, 100, 199, 180}},
        {RegionKey::ShrinkFromLeft, {101, 100, 200, 180}},
        {RegionKey::ShrinkFromBottom, {100, 100, 200, 179}},
        {RegionKey::ShrinkFromTop, {100, 101, 200, 180}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AfterKey(Region, c.key), c.result) << static_cast<int>(c.key);
    // With no width left, the right side goes to 49 while the left is 50, and the two are
    // exchanged to keep left at or below right.
    EXPECT_EQ(AfterKey({50, 10, 50, 20}, RegionKey::ShrinkFromRight), (ViewRect{49, 10, 50, 20}));
}

TEST(PictureBounds, ClippingCutsAtTheEdgesAndRefusesARectangleWhollyOutside)
{
    const PictureArea area{300, 100};
    ViewRect clipped;
    ASSERT_TRUE(ClipToPicture({-20, -5, 320, 50}, area, clipped));
    EXPECT_EQ(clipped, (ViewRect{0, 0, 299, 50}));
    // Column 299 is the last of 300, so a rectangle starting at 300 shares no pixel with the
    // picture.
    EXPECT_FALSE(ClipToPicture({300, 10, 390, 60}, area, clipped))
        << "in the grey band right of the picture";
    EXPECT_FALSE(ClipToPicture({10, 10, 60, 60}, PictureArea{0, 0}, clipped))
        << "a page without picture pixels";
}

// Unlike a drag, this brings back a region that is already outside: 270 to 310 is shifted by 11 to
// 259 to 299 with its width of 40. Only a region wider than the picture loses size.
TEST(PictureBounds, AMovedRegionStopsAtTheEdgeWithItsSize)
{
    const PictureArea area{300, 100};
    EXPECT_EQ(KeptOnPicture({-7, 20, 43, 40}, area), (ViewRect{0, 20, 50, 40}));
    EXPECT_EQ(KeptOnPicture({270, 90, 310, 110}, area), (ViewRect{259, 79, 299, 99}));
    EXPECT_EQ(KeptOnPicture({-50, 10, 400, 20}, area), (ViewRect{0, 10, 299, 20}))
        << "wider than the picture";
    EXPECT_EQ(KeptOnPicture({10, 10, 20, 20}, area), (ViewRect{10, 10, 20, 20}));
}

// Halves go toward positive infinity for negative values too, so -2.5 gives -2 where std::round
// would give -3. The limits matter because converting a double outside the range of an integer
// type is undefined in C++.
TEST(RoundHalfUp, HalvesGoUpwardAndHugeValuesAreLimited)
{
    EXPECT_EQ(RoundHalfUp(100.5), 101);
    EXPECT_EQ(RoundHalfUp(100.49), 100);
    EXPECT_EQ(RoundHalfUp(-2.5), -2);
    EXPECT_EQ(RoundHalfUp(-2.51), -3);
    EXPECT_EQ(RoundHalfUp(1e12), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(RoundHalfUp(-1e12), std::numeric_limits<std::int32_t>::min());
}

// The scale is the smaller of the two ratios and never above 1. For 2000 by 1828 they are 0.64 and
// 0.5, so height decides. An empty picture gets 1.0, which avoids dividing by zero.
TEST(FitScale, APictureThatFitsStaysAtFullSizeOtherwiseTheTighterSideWins)
{
    EXPECT_DOUBLE_EQ(FitScale(300, 100, 1280, 914), 1.0);
    EXPECT_DOUBLE_EQ(FitScale(2000, 1828, 1280, 914), 0.5);
    EXPECT_DOUBLE_EQ(FitScale(1000, 1828, 1280, 914), 0.5) << "fits in width, not in height";
    EXPECT_DOUBLE_EQ(FitScale(4000, 100, 1000, 914), 0.25);
    EXPECT_DOUBLE_EQ(FitScale(0, 0, 1280, 914), 1.0);
}

}  // namespace
}  // namespace vistrel
