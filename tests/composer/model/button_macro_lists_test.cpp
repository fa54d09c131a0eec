/*
 * Program lines become rows of the button and macro lists and are written back, and the tests
 * compare both directions. Read gives a list together with the messages for the lines it refused,
 * RowCells shows a row as text, and ToLines returns a data line and a label line for each row.
 * Buttons show their type code as a word, while macros keep their steps as plain text. Merge
 * leaves both kinds as they were.
 */
#include "tests/composer/model/list_test_support.h"

#include <gtest/gtest.h>

namespace tramelo {

TEST(ButtonList, RowAndLinesRoundTrip)
{
    auto list = MakeListModel(ListKind::Buttons);
    // The cells are name, number, type and macros. RETENIDO is written as 1, giving "B1 1 2 3",
    // and the name goes to its own QBL line.
    list->AddRow({"Power", "1", "RETENIDO", "2 3"});
    const ProgramLines lines = list->ToLines();
    EXPECT_EQ(lines, (ProgramLines{"B1 1 2 3", "QBL1|Power"}));
    const ReadList read = Read(ListKind::Buttons, lines);
    EXPECT_TRUE(read.messages.empty());
    ASSERT_EQ(read.list->RowCount(), 1u);
    EXPECT_EQ(RowCells(*read.list, 0), (Cells{"Power", "1", "RETENIDO", "2 3"}));
}

TEST(ButtonList, TypeCodesReadAsNumbers)
{
    // The type is read as a leading number: X gives 0 and so PULSADO, while 01 and 1x both give 1
    // and so RETENIDO. 7 is a number without a word, so its cell stays empty.
    const ReadList read =
        Read(ListKind::Buttons, {"B4 7 5", "B4 X 5", "B2  0   1  2", "B3 01 9", "B5 1x 9"});
    ASSERT_EQ(read.list->RowCount(), 5u);
    EXPECT_EQ(RowCells(*read.list, 0), (Cells{"BOTON4", "4", "", "5"}));
    EXPECT_EQ(RowCells(*read.list, 1), (Cells{"BOTON4", "4", "PULSADO", "5"}));
    EXPECT_EQ(RowCells(*read.list, 2), (Cells{"BOTON2", "2", "PULSADO", "1 2"}));
    EXPECT_EQ(read.list->Cell(3, 2), "RETENIDO");
    EXPECT_EQ(read.list->Cell(4, 2), "RETENIDO");
}

TEST(ButtonList, AnUnknownTypeFailsValidationAndIsWrittenAsZero)
{
    const ReadList read = Read(ListKind::Buttons, {"B4 7 5"});
    const auto failure = read.list->Validate();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->row, 0u);
    EXPECT_EQ(failure->column, 2u);
    EXPECT_EQ(failure->message, "Error de sintaxis:\nvalor no permitido");
    // The empty type cell is written as 0, so the 7 that was read is not kept.
    EXPECT_EQ(read.list->ToLines()[0], "B4 0 5");
}

TEST(ButtonList, BadLinesUseALineBreakInTheirMessage)
{
    const ReadList read = Read(ListKind::Buttons, {"B1 0", "B", "B1 0 2"});
    // Here a line break follows the colon; the macro list puts a space there.
    EXPECT_EQ(read.messages, (LineMessages{"Error de sintaxis:\nB1 0", "Error de sintaxis:\nB"}));
    EXPECT_EQ(read.list->RowCount(), 1u);
}

TEST(ButtonList, EmptyMacrosLeaveATrailingSpaceThatDoesNotReadBack)
{
    auto list = MakeListModel(ListKind::Buttons);
    list->AddRow({"Solo", "1", "PULSADO", ""});
    EXPECT_FALSE(list->Validate());
    EXPECT_EQ(list->ToLines()[0], "B1 0 ");
    EXPECT_EQ(Read(ListKind::Buttons, list->ToLines()).messages,
              (LineMessages{"Error de sintaxis:\nB1 0 "}));
}

TEST(ButtonList, MacrosMustBeDigitsAndSpaces)
{
    auto list = MakeListModel(ListKind::Buttons);
    list->AddRow({"Power", "1", "PULSADO", "2,3"});
    const auto failure = list->Validate();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->column, 3u);
    EXPECT_EQ(failure->message, "Error de sintaxis:\nvalor no permitido");
}

TEST(MacroList, StepsAreTheFieldsJoinedBySingleSpaces)
{
    // Runs of spaces and the space at the end disappear when the steps are joined again. M9 has no
    // steps and is refused, and M3, which has no label line, is named MACRO3.
    const ReadList read =
        Read(ListKind::Macros, {"M6 N1 D50 C2", "M3 N1   D100 ", "M9", "QML6|Cine"});
    EXPECT_EQ(read.messages, (LineMessages{"Error de sintaxis: M9"}));
    ASSERT_EQ(read.list->RowCount(), 2u);
    EXPECT_EQ(RowCells(*read.list, 0), (Cells{"Cine", "6", "N1 D50 C2"}));
    EXPECT_EQ(RowCells(*read.list, 1), (Cells{"MACRO3", "3", "N1 D100"}));
    EXPECT_EQ(read.list->ToLines(),
              (ProgramLines{"M6 N1 D50 C2", "QML6|Cine", "M3 N1 D100", "QML3|MACRO3"}));
}

TEST(MacroList, AnyStepTextPassesAndMergeTakesNothing)
{
    ReadList read = Read(ListKind::Macros, {"M1 hola"});
    // Validate returns a failure or nothing, so false means that the row passed.
    EXPECT_FALSE(read.list->Validate());
    EXPECT_TRUE(read.list->Merge({"M2 N1"}).empty());
    EXPECT_EQ(read.list->RowCount(), 1u);
    ReadList buttons = Read(ListKind::Buttons, {"B1 0 1"});
    buttons.list->Merge({"B2 0 1"});
    EXPECT_EQ(buttons.list->RowCount(), 1u);
}

}  // namespace tramelo
