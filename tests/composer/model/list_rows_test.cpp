/*
 * Checks the row operations common to the lists: appending, deleting, sorting, clearing, and what
 * each does to the modified flag. Appending and deleting set the flag, while sorting and clearing
 * leave it to the caller. Raw codes are reached by row through their own methods, so the later
 * tests follow each code through deletes and sorts to see that it stays with its number.
 */
#include "tests/composer/model/list_test_support.h"

#include <gtest/gtest.h>

namespace tramelo {

TEST(ListRows, AppendGivesAnEmptyRowAndSetsModified)
{
    auto list = MakeListModel(ListKind::NecCommands);
    EXPECT_FALSE(list->IsModified());
    list->AppendRow();
    EXPECT_TRUE(list->IsModified());
    EXPECT_EQ(RowCells(*list, 0), Cells(6, ""));
}

TEST(ListRows, AddingAppendsNoRowBelowABlankOne)
{
    auto list = MakeListModel(ListKind::Macros);
    EXPECT_TRUE(list->AppendRowUnlessLastBlank());
    EXPECT_FALSE(list->AppendRowUnlessLastBlank());
    // Spaces and tabs count as blank, so this row still stops another from being added below it.
    list->SetCell(0, 2, " \t");
    EXPECT_FALSE(list->AppendRowUnlessLastBlank());
    list->SetCell(0, 0, "Cine");
    EXPECT_TRUE(list->AppendRowUnlessLastBlank());
    EXPECT_EQ(list->RowCount(), 2u);
}

TEST(ListRows, AddRowSkipsButtonColumns)
{
    auto list = MakeListModel(ListKind::IrAliases);
    // The fourth column is a button, so the text given for it is dropped and the cell stays empty.
    list->AddRow({"Sala", "12", "00FF00FF", "ignored"});
    EXPECT_EQ(RowCells(*list, 0), (Cells{"Sala", "12", "00FF00FF", ""}));
}

TEST(ListRows, DeleteRemovesOneRowAndSetsModified)
{
    ReadList read = Read(ListKind::Macros, {"M1 a", "M2 b", "M3 c"});
    read.list->SetModified(false);
    // A row past the end is ignored, and since nothing is removed the flag stays off.
    read.list->DeleteRow(7);
    EXPECT_FALSE(read.list->IsModified());
    read.list->DeleteRow(1);
    EXPECT_TRUE(read.list->IsModified());
    ASSERT_EQ(read.list->RowCount(), 2u);
    EXPECT_EQ(read.list->Cell(1, 1), "3");
}

TEST(ListRows, SortByNumberValueWithBlankOrTextAsZero)
{
    ReadList read = Read(ListKind::Macros, {"M10 a", "M2 b", "M1 c"});
    read.list->AppendRow();
    read.list->SetCell(3, 1, "x");
    read.list->SetCell(3, 2, "d");
    read.list->SetModified(false);
    read.list->Sort();
    std::vector<std::string> numbers;
    for (std::size_t row = 0; row < read.list->RowCount(); ++row)
        numbers.push_back(read.list->Cell(row, 1));
    // The numbers are compared by value, so 2 comes before 10, and "x" counts as 0 and goes first.
    EXPECT_EQ(numbers, (std::vector<std::string>{"x", "1", "2", "10"}));
    EXPECT_EQ(read.list->Cell(3, 2), "a");  // rows move whole
    EXPECT_FALSE(read.list->IsModified());
}

// Only trailing spaces go, tabs included; the leading ones of "  ON  " stay, as they may be part
// of the command.
TEST(ListRows, SortTrimsTrailingSpacesOfEveryTextCell)
{
    auto list = MakeListModel(ListKind::SerialCommands);
    list->AddRow({"Tele  ", "2 ", "  ON  "});
    list->AddRow({"Radio", "1\t", "OFF "});
    list->Sort();
    EXPECT_EQ(RowCells(*list, 0), (Cells{"Radio", "1", "OFF"}));
    EXPECT_EQ(RowCells(*list, 1), (Cells{"Tele", "2", "  ON"}));
}

TEST(ListRows, ClearRemovesRowsButLeavesTheFlag)
{
    ReadList read = Read(ListKind::IrAliases, {"A1 00FF00FF"});
    read.list->SetModified(false);
    read.list->Clear();
    EXPECT_EQ(read.list->RowCount(), 0u);
    EXPECT_FALSE(read.list->IsModified());
}

TEST(ListRows, TestLineIsTheLetterAndTheNumber)
{
    const ReadList read = Read(ListKind::Buttons, {"B7 0 1"});
    EXPECT_EQ(read.list->TestLine(0), "B7");
    EXPECT_EQ(Read(ListKind::RawCommands, {"C5"}).list->TestLine(0), "C5");
}

// Loads three raw rows out of order, each with a code made of the first digit of its number: 30
// holds threes, 10 ones, 20 twos. A code that ended up beside the wrong number shows at once.
class RawCodes : public ::testing::Test {
protected:
    static std::string Code(char digit) { return std::string(1024, digit); }
    void SetUp() override
    {
        list = MakeListModel(ListKind::RawCommands);
        list->Load({"C30 " + Code('3'), "C10 " + Code('1'), "C20 " + Code('2')});
    }
    // Each row's number, and the digit its raw code is made of, must still belong together.
    void ExpectRowsKeepTheirCodes() const
    {
        // Each row writes two lines, the command and its label.
        ASSERT_EQ(list->ToLines().size(), list->RowCount() * 2);
        for (std::size_t row = 0; row < list->RowCount(); ++row) {
            const std::string& number = list->Cell(row, 1);
            // A row without a number was never loaded with a code, so it must hold the one given
            // to new rows.
            if (number.empty()) {
                EXPECT_EQ(list->RawCode(row), NewRawCode());
            } else {
                EXPECT_EQ(list->RawCode(row), Code(number[0])) << "row " << row;
            }
        }
    }
    std::unique_ptr<ListModel> list;
};

TEST_F(RawCodes, AppendGivesANewCodeOfAllF)
{
    list->AppendRow();
    ASSERT_EQ(list->RowCount(), 4u);
    EXPECT_EQ(list->RawCode(3), std::string(1024, 'F'));
    list->SetCell(3, 1, "5");
    // Three rows of two lines each come before it, so the fourth row's command is at index 6.
    EXPECT_EQ(list->ToLines()[6], "C5 " + std::string(1024, 'F'));
}

TEST_F(RawCodes, DeleteThenSortKeepsEachRowsCode)
{
    // Removes number 10 from the middle, which leaves 30 before 20, so the sort has to swap both
    // the rows and their codes.
    list->DeleteRow(1);
    list->Sort();
    ASSERT_EQ(list->RowCount(), 2u);
    EXPECT_EQ(list->Cell(0, 1), "20");
    EXPECT_EQ(list->Cell(1, 1), "30");
    ExpectRowsKeepTheirCodes();
    EXPECT_EQ(list->ToLines()[0], "C20 " + Code('2'));
}

TEST_F(RawCodes, ClearThenReadStartsAfresh)
{
    list->Clear();
    EXPECT_EQ(list->RowCount(), 0u);
    list->Load({"C40 " + Code('4')});
    ASSERT_EQ(list->RowCount(), 1u);
    EXPECT_EQ(list->RawCode(0), Code('4'));
}

TEST_F(RawCodes, LearntCodeStaysWithItsRow)
{
    // Overwrites the first two digits and keeps the length at 1024. The mark "0033" must then be
    // found in row 2, where sorting puts number 30.
    list->SetRawCode(0, Code('3').replace(0, 2, "00"));
    list->Sort();
    EXPECT_EQ(list->Cell(2, 1), "30");
    EXPECT_EQ(list->RawCode(2).substr(0, 4), "0033");
}

TEST(RawCodesElsewhere, OtherListsHaveNone)
{
    auto list = MakeListModel(ListKind::NecCommands);
    list->AppendRow();
    EXPECT_FALSE(list->HasRawCodes());
    EXPECT_EQ(list->RawCode(0), "");
    // Setting a code on a list without raw codes has no effect, and reading one gives an empty
    // text even for an existing row.
    list->SetRawCode(0, "AA");
    EXPECT_EQ(list->RawCode(0), "");
}

}  // namespace tramelo
