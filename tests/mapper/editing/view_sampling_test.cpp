/*
 * Tests how window pixels are mapped to picture pixels and painted. A Viewport supplies zoom and
 * scroll; SampledPixels gives the picture pixel for each position along one axis, GridLineMarks
 * tells which positions carry a grid line, and SamplePicture produces the RGB bytes of a box, with
 * background, inversion and grid. Up to 100 % one window pixel is one editing unit, which may
 * cover several page pixels; above that, a unit is repeated over several window pixels. Results
 * must depend on the position in the view, not on where the requested span or box starts.
 */
#include "mapper/editing/view_sampling.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vistrel {
namespace {

// A 4000 x 3000 picture in a 1000 x 750 view, at `zoom` and scrolled to (scrollX, scrollY).
Viewport Plan(double zoom, int scrollX = 0, int scrollY = 0)
{
    // The third argument is the fitted scale, 1000 / 4000. Scroll positions count window pixels at
    // the chosen zoom: at 400 %, a scroll of 400 puts page pixel 100 at the left edge.
    Viewport viewport;
    viewport.SetPicture(4000, 3000, 0.25);
    viewport.SetClientSize(1000, 750);
    viewport.SetZoom(zoom, 0, 0);
    viewport.ScrollTo(scrollX, scrollY);
    return viewport;
}

// The window position plus the scroll gives the editing unit, after division by the magnification,
// and the unit times perUnit gives the pixel to sample. At 400 % scrolled by 400, window pixel 3
// is 403 / 4, so page pixel 100. Positions outside the picture, or a picture without pixels, give
// -1, but a prepared picture that is too small repeats its last pixel, 499.
TEST(ViewSampling, EachWindowPixelShowsThePicturePixelUnderItsEditingUnit)
{
    struct Case {
        const char* what;
        double zoom;
        int scroll;
        ViewAxis axis;
        int pictureSize;  // of the picture sampled: prepared at the fitted scale, or the page's
        // Picture pixels per editing unit: 1 when the prepared picture matches the fitted scale, 2
        // for the page's own picture at 50 %.
        double perUnit;
        int window;
        int expected;
    };
    const Case cases[] = {
        {"fitted, first column", 0.25, 0, ViewAxis::Horizontal, 1000, 1.0, 0, 0},
        {"fitted, last column", 0.25, 0, ViewAxis::Horizontal, 1000, 1.0, 999, 999},
        {"fitted, right of the picture", 0.25, 0, ViewAxis::Horizontal, 1000, 1.0, 1000, -1},
        {"fitted, left of the picture", 0.25, 0, ViewAxis::Horizontal, 1000, 1.0, -1, -1},
        {"fitted, below the picture", 0.25, 0, ViewAxis::Vertical, 750, 1.0, 750, -1},
        {"a prepared picture smaller than the area", 0.25, 0, ViewAxis::Horizontal, 500, 1.0, 999,
         499},
        {"no picture", 0.25, 0, ViewAxis::Horizontal, 0, 1.0, 10, -1},
        {"50 %: two page pixels a unit", 0.5, 0, ViewAxis::Horizontal, 4000, 2.0, 10, 20},
        {"50 %, rows", 0.5, 0, ViewAxis::Vertical, 3000, 2.0, 749, 1498},
        {"100 % scrolled", 1.0, 300, ViewAxis::Horizontal, 4000, 1.0, 10, 310},
        {"100 % scrolled, rows", 1.0, 300, ViewAxis::Vertical, 3000, 1.0, 10, 310},
        {"400 %: a page pixel is four window pixels", 4.0, 0, ViewAxis::Horizontal, 4000, 1.0, 3,
         0},
        {"400 %, the next page pixel", 4.0, 0, ViewAxis::Horizontal, 4000, 1.0, 4, 1},
        {"400 % scrolled", 4.0, 400, ViewAxis::Horizontal, 4000, 1.0, 3, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Viewport viewport =
            c.axis == ViewAxis::Horizontal ? Plan(c.zoom, c.scroll, 0) : Plan(c.zoom, 0, c.scroll);
        // Sampled as one pixel, and as the third of a span: the span's start is honoured.
        EXPECT_EQ(SampledPixels(viewport, c.axis, c.window, 1, c.pictureSize, c.perUnit),
                  std::vector<int>{c.expected});
        // For window pixel 0 the span starts at -2, so positions before the picture must be
        // counted without shifting those after them.
        EXPECT_EQ(SampledPixels(viewport, c.axis, c.window - 2, 3, c.pictureSize, c.perUnit)[2],
                  c.expected);
    }
}

// Lines are placed on picture pixels and then carried to the window. At 25 % a grid of 16 gives a
// line every 4 pixels, while 10 would give 2.5 and draws none. At one third, 20, 40 and 60 fall on
// 6.67, 13.33 and 20, so the marks are 7, 13 and 20. Scrolling by 8 moves 20 and 40 to 12 and 32.
TEST(ViewSampling, GridLinesFallOnTheWindowPixelsOfTheirPicturePixels)
{
    struct Case {
        const char* what;
        double zoom;
        int scroll;
        int gridSize;
        int first;
        int count;
        // Counted from the start of the span, not of the window: with first at 100, the line on
        // window pixel 100 is mark 0.
        std::vector<int> marked;
    };
    const Case cases[] = {
        {"fitted at 25 %: 16 pixels are 4 window pixels", 0.25, 0, 16, 0, 10, {0, 4, 8}},
        {"fitted at 25 %: 10 pixels would be too dense", 0.25, 0, 10, 0, 10, {}},
        {"no grid", 4.0, 0, 0, 0, 41, {}},
        {"one third: lines rounded to the nearest unit", 1.0 / 3, 0, 20, 0, 21, {0, 7, 13, 20}},
        {"400 %: a line on the first of a pixel's window pixels", 4.0, 0, 5, 0, 41, {0, 20, 40}},
        {"400 % scrolled", 4.0, 8, 5, 0, 41, {12, 32}},
        {"a span that starts further on", 4.0, 0, 5, 100, 5, {0}},
        {"a span between lines", 4.0, 0, 5, 101, 19, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const ViewAxis axis : {ViewAxis::Horizontal, ViewAxis::Vertical}) {
            const Viewport viewport = axis == ViewAxis::Horizontal ? Plan(c.zoom, c.scroll, 0)
                                                                   : Plan(c.zoom, 0, c.scroll);
            std::vector<char> expected(static_cast<std::size_t>(c.count), 0);
            for (const int at : c.marked)
                expected[static_cast<std::size_t>(at)] = 1;
            EXPECT_EQ(GridLineMarks(viewport, axis, c.first, c.count, c.gridSize), expected);
        }
    }
}

// A 3 x 2 picture at 200 % in an 8 x 5 view: each picture pixel is 2 x 2 window pixels; the
// view's last two columns and last row are beside the picture. Pixel (x, y) has the red value
// 20 + 40 x + 100 y, green 1 and blue 250.
TEST(ViewSampling, BoxBytesShowThePictureTheBackgroundAndTheGrid)
{
    // Filled row by row, three bytes a pixel without padding, which is the layout the picture view
    // below is given.
    std::vector<unsigned char> pixels;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            pixels.insert(pixels.end(),
                          {static_cast<unsigned char>(20 + 40 * x + 100 * y), 1, 250});
    Viewport viewport;
    viewport.SetPicture(3, 2, 1.0);
    viewport.SetClientSize(8, 5);
    viewport.SetZoom(2.0, 0, 0);
    // The expected colours assume blocks of 2 by 2 window pixels, so another magnification would
    // make every case misleading.
    ASSERT_EQ(viewport.Magnification(), 2);

    using Rgb = std::array<int, 3>;
    struct Case {
        const char* what;
        bool blank;
        bool inverted;
        int gridSize;
        int x;
        int y;
        Rgb expected;
    };
    // A grid of 2 picture pixels puts lines on window columns 0 and 4 and rows 0 and 4. On a line
    // each channel moves by 56 toward the middle: 20 becomes 76 and 250 becomes 194. Inversion
    // comes first, so red 20 turns into 235 and is then darkened to 179. The background of 192 is
    // inverted to 63 but gets no grid, even where a line would cross it.
    const Case cases[] = {
        {"the first pixel", false, false, 0, 0, 0, {20, 1, 250}},
        {"its last window pixel", false, false, 0, 1, 1, {20, 1, 250}},
        {"the next pixel", false, false, 0, 2, 0, {60, 1, 250}},
        {"the last pixel", false, false, 0, 5, 3, {200, 1, 250}},
        {"beside the picture", false, false, 0, 6, 0, {192, 192, 192}},
        {"below the picture", false, false, 0, 0, 4, {192, 192, 192}},
        {"inverted", false, true, 0, 0, 0, {235, 254, 5}},
        {"inverted background", false, true, 0, 7, 4, {63, 63, 63}},
        {"a blank picture is black", true, false, 0, 3, 3, {0, 0, 0}},
        {"beside a blank picture", true, false, 0, 6, 3, {192, 192, 192}},
        {"on a grid line: dark values lighter, light ones darker",
         false,
         false,
         2,
         0,
         0,
         {76, 57, 194}},
        {"on a grid column", false, false, 2, 4, 1, {156, 57, 194}},
        {"between grid lines", false, false, 2, 3, 3, {160, 1, 250}},
        {"a grid row beside the picture stays background", false, false, 2, 6, 0, {192, 192, 192}},
        {"a grid row below the picture stays background", false, false, 2, 4, 4, {192, 192, 192}},
        {"inverted, then shaded", false, true, 2, 0, 1, {179, 198, 61}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null pixel pointer with the size kept is how a blank picture is passed: its area is
        // painted black, and the background still begins beside it.
        const RgbPictureView picture{c.blank ? nullptr : pixels.data(), 3, 2};
        std::vector<unsigned char> bytes(8 * 5 * 3);
        SamplePicture(viewport, picture, 1.0, {0, 0, 8, 5}, c.inverted, c.gridSize, bytes.data());
        // Rows follow each other without padding, 8 pixels of 3 bytes each.
        const unsigned char* at = bytes.data() + (c.y * 8 + c.x) * 3;
        EXPECT_EQ((Rgb{at[0], at[1], at[2]}), c.expected);

        // A box that starts on that pixel shows the same.
        std::vector<unsigned char> one(3);
        // If the grid were counted from the box, the single pixel at (3, 3) would fall on its
        // first line and come out shaded, although it lies between lines in the view.
        SamplePicture(viewport, picture, 1.0, {c.x, c.y, 1, 1}, c.inverted, c.gridSize, one.data());
        EXPECT_EQ((Rgb{one[0], one[1], one[2]}), c.expected);
    }
}

}  // namespace
}  // namespace vistrel
