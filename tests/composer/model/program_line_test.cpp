/*
 * Checks the small parsers that take a program line apart: fields between spaces, fields between
 * bars, blank text and leading digits. None of the inputs is refused; odd ones give empty lists,
 * empty fields or zero.
 */
#include "composer/model/program_line.h"

#include <gtest/gtest.h>

namespace tramelo {

using Fields = std::vector<std::string>;

TEST(SpaceSplitting, OnlyTheSpaceSeparatesAndRunsCountAsOne)
{
    EXPECT_EQ(SplitBySpaces("12 00FF00FF"), (Fields{"12", "00FF00FF"}));
    EXPECT_EQ(SplitBySpaces("  12   00FF00FF "), (Fields{"12", "00FF00FF"}));
    EXPECT_EQ(SplitBySpaces("a\tb c"), (Fields{"a\tb", "c"}));
    EXPECT_EQ(SplitBySpaces("   "), Fields{});
    EXPECT_EQ(SplitBySpaces(""), Fields{});
}

TEST(SpaceSplitting, TakeFieldsStopsAndKeepsTheRest)
{
    const LeadingFields taken = TakeFields("  2  0   1  2 ", 2);
    ASSERT_EQ(taken.fields.size(), 2u);
    EXPECT_EQ(taken.fields[0], "2");
    EXPECT_EQ(taken.fields[1], "0");
    // The rest begins right after the last field taken, with its spaces untouched, so a caller
    // that wants them tidy calls CollapseSpaces.
    EXPECT_EQ(taken.rest, "   1  2 ");
    EXPECT_TRUE(taken.MoreFollow());
    EXPECT_EQ(CollapseSpaces(taken.rest), "1 2");

    const LeadingFields all = TakeFields("a b ", 5);
    EXPECT_EQ(all.fields.size(), 2u);
    // Only a space is left after "b", and that does not count as a further field.
    EXPECT_FALSE(all.MoreFollow());
}

TEST(BarSplitting, EmptyFieldsCountExceptAfterAFinalBar)
{
    EXPECT_EQ(SplitByBars("12|Sala|x"), (Fields{"12", "Sala", "x"}));
    EXPECT_EQ(SplitByBars("12|"), (Fields{"12"}));
    EXPECT_EQ(SplitByBars("12||x"), (Fields{"12", "", "x"}));
    EXPECT_EQ(SplitByBars("|Sala"), (Fields{"", "Sala"}));
    EXPECT_EQ(SplitByBars("12"), (Fields{"12"}));
    EXPECT_EQ(SplitByBars(""), Fields{});
}

TEST(BlankText, BlankCharactersOnlyAndNeverHighBytes)
{
    EXPECT_TRUE(IsBlank(""));
    EXPECT_TRUE(IsBlank(" \t\v\f\r\n"));
    // 0xA0 is the no-break space in Windows-1252, yet it counts as text.
    EXPECT_FALSE(IsBlank("\xA0"));
}

TEST(LeadingNumber, ReadsLeadingDigitsAndSaturates)
{
    EXPECT_EQ(LeadingNumberValue("10"), 10u);
    EXPECT_EQ(LeadingNumberValue("07x"), 7u);
    EXPECT_EQ(LeadingNumberValue("x7"), 0u);
    EXPECT_EQ(LeadingNumberValue(""), 0u);
    // A number too large for 64 bits stops at the maximum instead of wrapping round to a small
    // one.
    EXPECT_EQ(LeadingNumberValue("99999999999999999999999999"), UINT64_MAX);
}

}  // namespace tramelo
