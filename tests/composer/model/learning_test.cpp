/*
 * Checks the learning of infrared codes: the command sent for a row, how the answer lines are
 * applied to that row, and what is stored when learning fails. An answer counts only if its letter
 * and number match the row, and a malformed one is reported and changes nothing.
 */
#include "composer/model/learning.h"
#include "tests/composer/model/list_test_support.h"

#include <gtest/gtest.h>

namespace tramelo {

TEST(Learning, CommandsPerList)
{
    // NEC commands and aliases add L to the letter and number, raw commands send these alone, and
    // a list that cannot learn gives an empty command.
    EXPECT_EQ(LearnCommand(*Read(ListKind::NecCommands, {"N3 00FF00FF R 2"}).list, 0), "N3 L");
    EXPECT_EQ(LearnCommand(*Read(ListKind::RawCommands, {"C5"}).list, 0), "C5");
    EXPECT_EQ(LearnCommand(*Read(ListKind::IrAliases, {"A4 00FF00FF"}).list, 0), "A4 L");
    EXPECT_EQ(LearnCommand(*Read(ListKind::Macros, {"M1 x"}).list, 0), "");
}

TEST(Learning, NecAnswerSetsCodeRepeatAndFramesFromTheMatchingLineOnly)
{
    ReadList read = Read(ListKind::NecCommands, {"N3 00FF00FF R 2", "QNL3|Tele"});
    // N30 and N31 begin with the same characters as N3 but are other numbers, so they must not
    // match. Extra spaces between fields are allowed.
    const LineMessages messages =
        ApplyLearntAnswer(*read.list, 0, {"N30 11111111 N 9", "N3  12345678  N 5", "N31 x", "ok"});
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(RowCells(*read.list, 0), (Cells{"Tele", "3", "12345678", "N", "5", ""}));
    EXPECT_EQ(ApplyLearntAnswer(*read.list, 0, {"N3 12345678 N"}),
              (LineMessages{"Error de sintaxis: N3 12345678 N"}));
    EXPECT_EQ(read.list->Cell(0, 2), "12345678");
}

TEST(Learning, AliasAnswerSetsTheCode)
{
    ReadList read = Read(ListKind::IrAliases, {"A4 00FF00FF"});
    EXPECT_TRUE(ApplyLearntAnswer(*read.list, 0, {"A40 1", "A4 ABCDEF01"}).empty());
    EXPECT_EQ(read.list->Cell(0, 2), "ABCDEF01");
    EXPECT_EQ(ApplyLearntAnswer(*read.list, 0, {"A4 1 2"}),
              (LineMessages{"Error de sintaxis: A4 1 2"}));
}

TEST(Learning, RawAnswerReplacesTheRowsCode)
{
    ReadList read = Read(ListKind::RawCommands, {"C5", "C6"});
    const std::string code(1024, '0');
    EXPECT_TRUE(ApplyLearntAnswer(*read.list, 1, {"C6 " + code}).empty());
    EXPECT_EQ(read.list->RawCode(1), code);
    EXPECT_EQ(read.list->RawCode(0), NewRawCode());
    // An empty line and no lines at all give the same message, and the row keeps its code.
    EXPECT_EQ(ApplyLearntAnswer(*read.list, 0, {""}), (LineMessages{"Error de sintaxis: "}));
    EXPECT_EQ(ApplyLearntAnswer(*read.list, 0, {}), (LineMessages{"Error de sintaxis: "}));
    EXPECT_EQ(read.list->RawCode(0), NewRawCode());
}

TEST(Learning, AFailureFillsOnlyEmptyCodes)
{
    ReadList aliases = Read(ListKind::IrAliases, {"A4 00FF00FF"});
    aliases.list->AppendRow();
    ApplyLearnFailure(*aliases.list, 0);
    ApplyLearnFailure(*aliases.list, 1);
    EXPECT_EQ(aliases.list->Cell(0, 2), "00FF00FF");
    EXPECT_EQ(aliases.list->Cell(1, 2), "FFFFFFFF");
    ReadList raw = Read(ListKind::RawCommands, {"C5 00"});
    // Loading always leaves a raw row with some code, so it is emptied by hand to reach the case
    // that a failure fills.
    raw.list->SetRawCode(0, "");
    ApplyLearnFailure(*raw.list, 0);
    EXPECT_EQ(raw.list->RawCode(0), NewRawCode());
}

}  // namespace tramelo
