/*
 * Checks how label lines such as "QAL12|Sala" become a map from number to label, how a default
 * name is made when there is no usable label, and how a label line is written. Numbers are
 * compared as text throughout, so 12 and 012 are different keys.
 */
#include "composer/model/labels.h"

#include <gtest/gtest.h>

namespace tramelo {

TEST(ReadLabels, KeyIsTheNumberTextAndLabelIsTrimmed)
{
    const LabelMap labels =
        ReadLabels("QAL", {"QAL12| Sala TV  ", "QAL012|Otra", "QSL12|Serie", "A12 00FF00FF"});
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels.at("12"), "Sala TV");
    EXPECT_EQ(labels.at("012"), "Otra");
}

TEST(ReadLabels, LaterLinesOverwriteAndExtraFieldsAreIgnored)
{
    EXPECT_EQ(ReadLabels("QAL", {"QAL12|Sala", "QAL12|Cocina|x"}).at("12"), "Cocina");
    EXPECT_EQ(ReadLabels("QAL", {"QAL12|Sala|x"}).at("12"), "Sala");
    // "12|" has only one field: it does not take part, so the earlier label stays.
    EXPECT_EQ(ReadLabels("QAL", {"QAL12|Sala", "QAL12|"}).at("12"), "Sala");
    // "12||x" has an empty second field: it does take part.
    EXPECT_EQ(ReadLabels("QAL", {"QAL12|Sala", "QAL12||x"}).at("12"), "");
}

TEST(ReadLabels, ShortOrBarlessLinesAreNotUsed)
{
    // With the tag taken off, these leave no second field. "QAL|x" does have one, so it is used
    // under an empty number.
    EXPECT_TRUE(ReadLabels("QAL", {"QAL", "QAL1", "QAL12", "QAL|"}).empty());
    const LabelMap labels = ReadLabels("QAL", {"QAL|x"});
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels.at(""), "x");
}

TEST(LabelForNumber, DefaultWhenMissingOrBlank)
{
    // Number 12 has no entry and 13 has one trimmed to nothing; both fall back to the default. The
    // string is split after \xF1 because the "a" would otherwise be read as part of the hex
    // escape.
    const LabelMap labels = ReadLabels("QAL", {"QAL12|", "QAL13|   ",
                                               "QAL14|Se\xF1"
                                               "al",
                                               "QAL012|Sala"});
    EXPECT_EQ(LabelForNumber(labels, "12", "ALIASIR"), "ALIASIR12");
    EXPECT_EQ(LabelForNumber(labels, "13", "ALIASIR"), "ALIASIR13");
    EXPECT_EQ(LabelForNumber(labels, "14", "ALIASIR"),
              "Se\xF1"
              "al");
    EXPECT_EQ(LabelForNumber(labels, "7", "ALIASIR"), "ALIASIR7");
    EXPECT_EQ(LabelForNumber(labels, "12", "ALIASIR"), "ALIASIR12");  // 012 is not 12
}

TEST(LabelLine, TagNumberBarLabel)
{
    EXPECT_EQ(LabelLine("QSL", "4", "Proyector"), "QSL4|Proyector");
    EXPECT_EQ(LabelLine("QSL", "4", ""), "QSL4|");
}

}  // namespace tramelo
