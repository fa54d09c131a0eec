/*
 * Covers copying regions as XML text and choosing where pasted ones go. RegionClipboardText writes
 * the text and ReadRegionClipboardText turns it back into regions with a verdict, which tells text
 * that is not ours from text that is ours but unusable. PlacedForPaste then shifts the regions so
 * they do not hide identical rectangles already on the page, and brings them onto the picture. The
 * two steps share only the list of regions, so they are tested apart, with Copied as common sample
 * data.
 */
#include "mapper/editing/region_clipboard.h"
#include "mapper/editing/paste_placement.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace vistrel {
namespace {

// Shared by the clipboard and placement tests. It mixes an ordinary region, one partly left of the
// picture, an empty one without a function, and one with characters that XML must escape. The
// count of four is written into several expectations below.
const std::vector<Region> Copied = {
    Region(10, 20, 110, 60, {"Sala", "5", "", "wifi", ""}),
    Region(-40, 300, 20, 350, {"", "", "/back", "bt", "AA:BB:CC:DD:EE:FF"}),
    Region(0, 0, 0, 0, {}),
    // Markup, quotes, line breaks and tabs in the texts, and accents, come back as they were.
    Region(5, 5, 9, 9, {"Sala <1> & \"dos\" 'tres'", "7\r\n8", "Página\tdos", "wifi", "ñ"}),
};

TEST(RegionClipboard, RegionsAndTheirFunctionsComeBackExactly)
{
    const std::string text = RegionClipboardText(Copied);
    // Searching backwards from position 0 can match only at the start, so this means that the text
    // begins with the declaration.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", 0), 0u);
    EXPECT_NE(text.find("<regionesVistrel versionFormato=\"12.10\" cantidad=\"4\">"),
              std::string::npos);
    EXPECT_NE(text.find("        <coords>10, 20, 110, 60</coords>"), std::string::npos)
        << "the project file's own region elements";
    const ClipboardRegions read = ReadRegionClipboardText(text);
    ASSERT_EQ(read.verdict, ClipboardVerdict::Regions);
    EXPECT_EQ(read.regions, Copied);

    // Another program may hand the text back with plain line ends or a byte-order mark.
    std::string plain;
    for (char c : text)
        if (c != '\r')
            plain += c;
    // Only the count is compared here: the loop above removes every carriage return, and exact
    // texts were already compared with the untouched copy.
    EXPECT_EQ(ReadRegionClipboardText(plain).regions.size(), 4u);
    EXPECT_EQ(ReadRegionClipboardText("\xEF\xBB\xBF" + text).verdict, ClipboardVerdict::Regions);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // Replaces the first match only and returns the text unchanged when there is none. A pattern
    // that no longer fits the written format therefore leaves a valid text, and the case expecting
    // Damaged fails instead of passing unnoticed.
    const auto at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The root element draws the line between the verdicts: a text cut in half still starts with ours
// and is Damaged, while a project file with the same version attribute but another root is
// Foreign. The XML declaration is not needed, as the "no regions" case shows.
TEST(RegionClipboard, ForeignAndDamagedTextsAreRefused)
{
    const std::string ours = RegionClipboardText(Copied);
    // A single region makes each replacement hit the only element of its kind, so one defect at a
    // time can be put in.
    const std::string one = RegionClipboardText({Copied[0]});
    struct Case {
        const char* name;
        std::string text;
        ClipboardVerdict verdict;
    };
    const Case cases[] = {
        {"empty", "", ClipboardVerdict::Foreign},
        {"plain words", "Sala 5 wifi", ClipboardVerdict::Foreign},
        {"coordinates alone", "10, 20, 110, 60", ClipboardVerdict::Foreign},
        {"a project file",
         "<?xml version=\"1.0\"?><qremoto versionFormato=\"12.10\"><paginas/></qremoto>",
         ClipboardVerdict::Foreign},
        {"other XML", "<html><body>region</body></html>", ClipboardVerdict::Foreign},
        {"binary bytes", std::string("\x00\x01\xff<", 4), ClipboardVerdict::Foreign},
        {"cut short", ours.substr(0, ours.size() / 2), ClipboardVerdict::Damaged},
        {"a region missing", Replaced(ours, "cantidad=\"4\"", "cantidad=\"5\""),
         ClipboardVerdict::Damaged},
        {"a region too many", Replaced(ours, "cantidad=\"4\"", "cantidad=\"3\""),
         ClipboardVerdict::Damaged},
        {"no count", Replaced(one, " cantidad=\"1\"", ""), ClipboardVerdict::Damaged},
        {"no regions",
         "<regionesVistrel versionFormato=\"12.10\" cantidad=\"0\"></regionesVistrel>",
         ClipboardVerdict::Damaged},
        {"unknown version", Replaced(one, "12.10", "13.00"), ClipboardVerdict::Damaged},
        {"unreadable coordinates", Replaced(one, "10, 20, 110, 60", "10,20,110,60"),
         ClipboardVerdict::Damaged},
        {"coordinates past 32 bits", Replaced(one, "110, 60", "110, 9999999999"),
         ClipboardVerdict::Damaged},
        {"no coordinates", Replaced(one, "<coords>10, 20, 110, 60</coords>", ""),
         ClipboardVerdict::Damaged},
        {"no function", Replaced(one, "<comando", "<otro"), ClipboardVerdict::Damaged},
        {"another element among the regions", Replaced(one, "<region tipo", "<pagina tipo"),
         ClipboardVerdict::Damaged},
        {"too many regions", Replaced(one, "cantidad=\"1\"", "cantidad=\"100001\""),
         ClipboardVerdict::Damaged},
        {"too long", one + std::string(MaxClipboardTextBytes, ' '), ClipboardVerdict::Damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ClipboardRegions read = ReadRegionClipboardText(c.text);
        EXPECT_EQ(read.verdict, c.verdict);
        // A refusal hands over no regions at all, not even those that were read before the damage.
        EXPECT_TRUE(read.regions.empty());
    }
}

std::vector<Region> Rects(std::initializer_list<std::array<std::int32_t, 4>> rects)
{
    std::vector<Region> regions;
    for (const auto& r : rects)
        regions.emplace_back(r[0], r[1], r[2], r[3]);
    return regions;
}

// The regions move as one group, in steps of 10 on a picture of 600 by 400 whose last pixel is
// (599, 399). Only an identical rectangle on the page causes a step. A direction without room is
// given up: at the right edge the group goes straight down, and in the corner, where neither
// direction has room, it goes up and left.
TEST(PastePlacement, PastedRegionsAreOffsetUntilVisibleAndKeptOnThePicture)
{
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* name;
        std::vector<Region> pasted;
        std::vector<Region> onPage;
        std::vector<Region> placed;
    };
    // For the second paste, 10 is taken and so is 20, which leaves 30. For the wide group,
    // spanning -100 to 700, a shift of 100 gives 0 to 150 and 700 to 800; the second region is
    // then brought back alone to 499 to 599. The width between Min and Max does not fit in 32
    // bits, so that case also guards the arithmetic.
    const Case cases[] = {
        {"on another page: where they were",
         Rects({{10, 20, 110, 60}}),
         {},
         Rects({{10, 20, 110, 60}})},
        {"over their originals: one step right and down",
         Rects({{10, 20, 110, 60}, {200, 20, 250, 60}}),
         Rects({{10, 20, 110, 60}, {200, 20, 250, 60}}),
         Rects({{20, 30, 120, 70}, {210, 30, 260, 70}})},
        {"pasted twice: beside the first paste too", Rects({{10, 20, 110, 60}}),
         Rects({{10, 20, 110, 60}, {20, 30, 120, 70}}), Rects({{30, 40, 130, 80}})},
        {"a region merely overlapping is no reason to move", Rects({{10, 20, 110, 60}}),
         Rects({{11, 20, 110, 60}}), Rects({{10, 20, 110, 60}})},
        {"past the right and bottom edges: moved back whole",
         Rects({{550, 380, 650, 420}}),
         {},
         Rects({{499, 359, 599, 399}})},
        {"past the left and top edges: moved back whole",
         Rects({{-50, -30, 20, 10}}),
         {},
         Rects({{0, 0, 70, 40}})},
        {"at the corner over its original: up and left instead", Rects({{549, 349, 599, 399}}),
         Rects({{549, 349, 599, 399}}), Rects({{539, 339, 589, 389}})},
        {"a group keeps its shape", Rects({{580, 10, 599, 20}, {500, 100, 520, 130}}),
         Rects({{580, 10, 599, 20}, {500, 100, 520, 130}}),
         Rects({{580, 20, 599, 30}, {500, 110, 520, 140}})},
        {"a group wider than the picture starts at its left edge, each region kept on it",
         Rects({{-100, 0, 50, 10}, {600, 0, 700, 10}}),
         {},
         Rects({{0, 0, 150, 10}, {499, 0, 599, 10}})},
        {"a region larger than the picture is clipped to it",
         Rects({{-10, -10, 900, 900}}),
         {},
         Rects({{0, 0, 599, 399}})},
        {"coordinates at the ends of 32 bits",
         Rects({{Min, Min, Max, Max}}),
         {},
         Rects({{0, 0, 599, 399}})},
        {"far away: brought onto the picture",
         Rects({{Max - 10, Max - 10, Max, Max}}),
         {},
         Rects({{589, 389, 599, 399}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlacedForPaste(c.pasted, c.onPage, 600, 400, 10), c.placed);
    }
}

TEST(PastePlacement, FunctionsAndOrderAreKept)
{
    const std::vector<Region> placed = PlacedForPaste(Copied, Copied, 600, 400, 10);
    // The loop indexes both lists, so a wrong size has to end the test here.
    ASSERT_EQ(placed.size(), Copied.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i].BoundFunction(), Copied[i].BoundFunction());
        // The functions are equal by the check above, so a difference can only come from the
        // rectangle.
        EXPECT_NE(placed[i], Copied[i]);
        EXPECT_GE(placed[i].Left(), 0);
        EXPECT_LE(placed[i].Bottom(), 399);
    }
    EXPECT_TRUE(PlacedForPaste({}, Copied, 600, 400, 10).empty());
}

// With a size of 0 by 0 there are no edges to keep to, so the step is the whole effect: -5 becomes
// 5 and 5 becomes 15.
TEST(PastePlacement, APictureWithoutPixelsOnlyOffsets)
{
    EXPECT_EQ(PlacedForPaste(Rects({{-5, -5, 5, 5}}), Rects({{-5, -5, 5, 5}}), 0, 0, 10),
              Rects({{5, 5, 15, 15}}));
}

}  // namespace
}  // namespace vistrel
