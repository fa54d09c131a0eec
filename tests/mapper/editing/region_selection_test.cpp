/*
 * Tests the set of selected region indexes and the one among them that is primary, then the
 * rectangle around a selection. Clicks change the set directly, while RegionRemoved,
 * RegionInserted and KeepBelow renumber it after the page's list changes, so that indexes go on
 * meaning the same regions. The primary is a member of the set whenever the set is not empty.
 */
#include "mapper/editing/region_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace vistrel {
namespace {

using Indexes = std::vector<std::size_t>;

// The steps run on a fresh selection. The expected indexes must be listed in ascending order, and
// a primary of -1 means that nothing is selected.
struct SelectionCase {
    const char* name;
    std::function<void(RegionSelection&)> steps;
    Indexes selected;
    int primary;
};

const SelectionCase Cases[] = {
    {"a click selects one region", [](RegionSelection& s) { s.SelectOnly(4); }, {4}, 4},
    {"Ctrl+click adds regions, the last added is the primary",
     [](RegionSelection& s) {
         s.SelectOnly(4);
         s.Toggle(1);
         s.Toggle(7);
     },
     {1, 4, 7},
     7},
    {"Ctrl+click on a selected region takes it out",
     [](RegionSelection& s) {
         // The toggle of 1 made it the primary, so taking out 4 leaves the primary alone.
         s.SelectOnly(4);
         s.Toggle(1);
         s.Toggle(4);
     },
     {1},
     1},
    {"taking out the primary passes it to the lowest left",
     [](RegionSelection& s) {
         s.Set({5, 2, 9}, 9);
         s.Toggle(9);
     },
     {2, 5},
     2},
    {"Ctrl+click on the only selected region leaves nothing selected",
     [](RegionSelection& s) {
         s.SelectOnly(3);
         s.Toggle(3);
     },
     {},
     -1},
    {"select all keeps the primary",
     [](RegionSelection& s) {
         s.SelectOnly(2);
         s.SelectAll(4);
     },
     {0, 1, 2, 3},
     2},
    {"select all on a page without regions", [](RegionSelection& s) { s.SelectAll(0); }, {}, -1},
    {"a click after select all selects that one alone",
     [](RegionSelection& s) {
         s.SelectAll(5);
         s.SelectOnly(3);
     },
     {3},
     3},
    {"set ignores repeats and picks the lowest when the primary is not among them",
     [](RegionSelection& s) {
         s.Set({6, 3, 6, 8}, 1);
     },
     {3, 6, 8},
     3},
    {"removing a region before the selection moves it up",
     [](RegionSelection& s) {
         // The region at 0 goes away, so 2 and 5 become 1 and 4, and the primary is renumbered
         // along with them.
         s.Set({2, 5}, 5);
         s.RegionRemoved(0);
     },
     {1, 4},
     4},
    {"removing a selected region drops it",
     [](RegionSelection& s) {
         // Index 5 itself is dropped and 7 closes up to 6; the lost primary passes to the lowest
         // index left, 2.
         s.Set({2, 5, 7}, 5);
         s.RegionRemoved(5);
     },
     {2, 6},
     2},
    {"a region put in before the selection moves it down",
     [](RegionSelection& s) {
         // Indexes from the insertion point on go up by one: 5 becomes 6, while 2 lies before it
         // and stays.
         s.Set({2, 5}, 2);
         s.RegionInserted(3);
     },
     {2, 6},
     2},
    {"regions the page no longer has are dropped",
     [](RegionSelection& s) {
         s.Set({1, 4, 9}, 9);
         s.KeepBelow(5);
     },
     {1, 4},
     1},
    {"only a selected region becomes the primary",
     [](RegionSelection& s) {
         s.Set({1, 4}, 1);
         s.MakePrimary(4);
         // Region 3 is not selected, so this call must change nothing.
         s.MakePrimary(3);
     },
     {1, 4},
     4},
};

TEST(RegionSelection, ClicksCtrlClicksAndPageChangesKeepTheSelectionAndItsPrimary)
{
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.name);
        RegionSelection selection;
        c.steps(selection);
        EXPECT_EQ(selection.Indexes(), c.selected);
        EXPECT_EQ(selection.Primary(), c.primary);
        EXPECT_EQ(selection.IsEmpty(), c.selected.empty());
        // Ten covers the highest index used in the table, 9, and checks absent indexes as well as
        // present ones.
        for (std::size_t i = 0; i < 10; ++i)
            EXPECT_EQ(selection.Contains(i),
                      std::find(c.selected.begin(), c.selected.end(), i) != c.selected.end());
    }
}

// Region 1 reaches left to -5, so it would show in the first result if unlisted rectangles between
// 0 and 2 were counted.
TEST(RegionSelection, TheBoundsHoldEveryListedRectangleAndNoOther)
{
    const std::vector<ViewRect> rects = {
        {10, 10, 20, 20}, {-5, 40, 0, 50}, {100, 0, 120, 15}, {30, 30, 35, 90}};
    EXPECT_EQ(BoundsOf(rects, {0, 2}), (ViewRect{10, 0, 120, 20}));
    EXPECT_EQ(BoundsOf(rects, {1, 3}), (ViewRect{-5, 30, 35, 90}));
    EXPECT_EQ(BoundsOf(rects, {3}), rects[3]);
    EXPECT_EQ(BoundsOf(rects, {}), ViewRect{});
    EXPECT_EQ(BoundsOf(rects, {0, 9}), rects[0]) << "an index past the end is skipped";
}

}  // namespace
}  // namespace vistrel
