/*
 * Alias, NEC, serial and raw command lists are read from program lines, merged, written back and
 * validated. A data line opens a row, and a label line starting with Q names the row with its
 * number; a row without a label gets a default name built from that number. Read returns the list
 * with one message for each line it refused. Validate returns the first cell that fails, so the
 * tests mend one cell at a time and ask again.
 */
#include "tests/composer/model/list_test_support.h"

#include <gtest/gtest.h>

namespace tramelo {

TEST(AliasList, ReadsTwoFieldsWhateverTheSpacing)
{
    // Extra spaces between the fields and at the end do not count. The label line comes last and
    // still finds row 13; the other rows are called ALIASIR plus their number. The case of the
    // code is kept as written.
    const ReadList read = Read(
        ListKind::IrAliases, {"A12 00FF00FF", "A13   00ff00ff", "A14 12345678 ", "QAL13|Sala TV"});
    EXPECT_TRUE(read.messages.empty());
    ASSERT_EQ(read.list->RowCount(), 3u);
    EXPECT_EQ(RowCells(*read.list, 0), (Cells{"ALIASIR12", "12", "00FF00FF", ""}));
    EXPECT_EQ(RowCells(*read.list, 1), (Cells{"Sala TV", "13", "00ff00ff", ""}));
    EXPECT_EQ(RowCells(*read.list, 2), (Cells{"ALIASIR14", "14", "12345678", ""}));
}

TEST(AliasList, ReportsEachBadLineWithItsText)
{
    // A line needs exactly two fields, so one or three are refused. The last line does not begin
    // with A and is passed over without a message.
    const ReadList read = Read(ListKind::IrAliases, {"A12", "A12 1 2", "A5 0000FFFF", "A",
                                                     "Se\xF1"
                                                     "al"});
    EXPECT_EQ(read.messages, (LineMessages{"Error de sintaxis: A12", "Error de sintaxis: A12 1 2",
                                           "Error de sintaxis: A"}));
    ASSERT_EQ(read.list->RowCount(), 1u);
    EXPECT_EQ(read.list->Cell(0, 1), "5");
}

TEST(AliasList, WritesDataThenLabelLineAndTakesNothingOnMerge)
{
    const ReadList read = Read(ListKind::IrAliases, {"A12 00FF00FF", "QAL12|Sala"});
    EXPECT_EQ(read.list->ToLines(), (ProgramLines{"A12 00FF00FF", "QAL12|Sala"}));
    // The line is valid, yet it gives neither a row nor a message: a merge into this list ignores
    // it.
    EXPECT_TRUE(read.list->Merge({"A13 00FF00FF"}).empty());
    EXPECT_EQ(read.list->RowCount(), 1u);
}

TEST(NecList, ReadsExactlyFourFields)
{
    // The first field, letter and number together, counts as one of the four. The refused lines
    // have three and five.
    const ReadList read = Read(ListKind::NecCommands,
                               {"N3 00FF00FF R 2", "N3 00FF00FF R", "N4 1 2 3 4", "QNL3|Tele"});
    EXPECT_EQ(read.messages,
              (LineMessages{"Error de sintaxis: N3 00FF00FF R", "Error de sintaxis: N4 1 2 3 4"}));
    ASSERT_EQ(read.list->RowCount(), 1u);
    EXPECT_EQ(RowCells(*read.list, 0), (Cells{"Tele", "3", "00FF00FF", "R", "2", ""}));
    EXPECT_EQ(read.list->ToLines(), (ProgramLines{"N3 00FF00FF R 2", "QNL3|Tele"}));
}

TEST(NecList, MergeAppendsRowsEvenWithTheSameNumber)
{
    ReadList read = Read(ListKind::NecCommands, {"N3 00FF00FF R 2", "QNL3|Tele"});
    // The new label also says 3, but it names only the row that came with it; the old row 3 stays
    // Tele. "N9 bad" has two fields and is refused without stopping the rest.
    const LineMessages messages = read.list->Merge({"N3 11111111 N 1", "QNL3|Radio", "N9 bad"});
    EXPECT_EQ(messages, (LineMessages{"Error de sintaxis: N9 bad"}));
    ASSERT_EQ(read.list->RowCount(), 2u);
    EXPECT_EQ(RowCells(*read.list, 0), (Cells{"Tele", "3", "00FF00FF", "R", "2", ""}));
    EXPECT_EQ(RowCells(*read.list, 1), (Cells{"Radio", "3", "11111111", "N", "1", ""}));
}

TEST(SerialList, CommandIsTheRestOfTheLineWithItsSpaces)
{
    // One space after the number is the separator and everything beyond it is the command, so "S4
    // ON" gives " ON" with its leading space. Trimming would change what is sent back by ToLines.
    // "S7" has no command and is refused.
    const ReadList read = Read(ListKind::SerialCommands,
                               {"S9 PWR ON 1", "S4  ON", "S12 a  b ", "S7", "QSL4|Proyector"});
    EXPECT_EQ(read.messages, (LineMessages{"Error de sintaxis: S7"}));
    ASSERT_EQ(read.list->RowCount(), 3u);
    EXPECT_EQ(RowCells(*read.list, 0), (Cells{"CMDSERIE9", "9", "PWR ON 1"}));
    EXPECT_EQ(RowCells(*read.list, 1), (Cells{"Proyector", "4", " ON"}));
    EXPECT_EQ(RowCells(*read.list, 2), (Cells{"CMDSERIE12", "12", "a  b "}));
    EXPECT_EQ(read.list->ToLines(),
              (ProgramLines{"S9 PWR ON 1", "QSL9|CMDSERIE9", "S4  ON", "QSL4|Proyector",
                            "S12 a  b ", "QSL12|CMDSERIE12"}));
}

TEST(RawList, EveryCLineGivesARowAndNoneIsReported)
{
    // A code of 1024 characters is kept as it is. A missing code or one of another length, as in
    // "C7 1 2", is replaced by NewRawCode().
    const std::string code(1024, 'A');
    const ReadList read =
        Read(ListKind::RawCommands, {"C5", "C6 " + code, "C7 1 2", "C", "QCL6|Crudo"});
    EXPECT_TRUE(read.messages.empty());
    ASSERT_EQ(read.list->RowCount(), 4u);
    EXPECT_EQ(RowCells(*read.list, 0), (Cells{"IRCRUDO5", "5", ""}));
    // The code does not appear in the cells, where the last column stays empty, so it has to be
    // asked for through RawCode.
    EXPECT_EQ(read.list->RawCode(0), NewRawCode());
    EXPECT_EQ(RowCells(*read.list, 1), (Cells{"Crudo", "6", ""}));
    EXPECT_EQ(read.list->RawCode(1), code);
    EXPECT_EQ(read.list->RawCode(2), NewRawCode());
    // A bare C still gives a row: its number is empty and the default name has nothing after
    // IRCRUDO.
    EXPECT_EQ(RowCells(*read.list, 3), (Cells{"IRCRUDO", "", ""}));
    EXPECT_EQ(read.list->ToLines()[0], "C5 " + NewRawCode());
    // Each row writes two lines, data and label, so the second row begins at index 2.
    EXPECT_EQ(read.list->ToLines()[2], "C6 " + code);
    EXPECT_EQ(read.list->ToLines()[3], "QCL6|Crudo");
}

TEST(RawList, MergeKeepsTheExistingCodes)
{
    // Each code is filled with its own digit, so a code that ended up on the wrong row after the
    // merge would show.
    ReadList read = Read(ListKind::RawCommands, {"C1 " + std::string(1024, '1')});
    read.list->Merge({"C2 " + std::string(1024, '2'), "QCL2|Dos"});
    ASSERT_EQ(read.list->RowCount(), 2u);
    EXPECT_EQ(read.list->RawCode(0), std::string(1024, '1'));
    EXPECT_EQ(read.list->RawCode(1), std::string(1024, '2'));
    EXPECT_EQ(read.list->Cell(1, 0), "Dos");
}

TEST(CommandLists, ValidateInColumnOrderFromTheTop)
{
    // The first row is valid. In the second the code has seven digits, X is not an allowed value
    // and y is not a number, so each correction below uncovers the failure in the next column.
    ReadList read = Read(ListKind::NecCommands, {"N1 00FF00FF R 2", "N2 00FF00F X y"});
    auto failure = read.list->Validate();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->row, 1u);
    EXPECT_EQ(failure->column, 2u);
    EXPECT_EQ(failure->message, "Error de sintaxis:\ncodigo no válido");
    read.list->SetCell(1, 2, "00FF00FF");
    failure = read.list->Validate();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->column, 3u);
    EXPECT_EQ(failure->message, "Error de sintaxis:\nvalor no permitido");
    read.list->SetCell(1, 3, "N");
    EXPECT_EQ(read.list->Validate()->message, "Error de sintaxis:\nnúmero no válido");
    read.list->SetCell(1, 4, "3");
    EXPECT_FALSE(read.list->Validate());
    // A label with a comma fails before anything else in its row.
    read.list->SetCell(0, 0, "Tele, sala");
    // Label is column 0 of row 0, so it is met before any other cell of the list.
    EXPECT_EQ(read.list->Validate()->message, "Error de sintaxis:\ncaracter no permitido");
}

TEST(CommandLists, SerialCommandAndRawCodeAreNeverValidated)
{
    // Comma and pipe are refused in a label but are ordinary characters in a serial command.
    ReadList serial = Read(ListKind::SerialCommands, {"S1 anything, at all|"});
    EXPECT_FALSE(serial.list->Validate());
    ReadList raw = Read(ListKind::RawCommands, {"C1 zz"});
    EXPECT_FALSE(raw.list->Validate());
}

// Free text takes anything a line can hold, but not a control character: a line break in a
// serial command would be saved as a second line and read back as another list's row.
TEST(CommandLists, AFreeTextCellWithAControlCharacterFailsAndNamesIt)
{
    ReadList serial = Read(ListKind::SerialCommands, {"S3 MUTE ON", "QSL3|Ampli"});
    // SetCell stores the text without refusing it; the failure appears only when Validate is
    // asked.
    serial.list->SetCell(0, 2, "MUTE ON\nVOL 0");
    const auto failure = serial.list->Validate();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->column, 2u);
    EXPECT_EQ(failure->message, "Error de sintaxis:\ncaracter no permitido: salto de línea");
    EXPECT_EQ(serial.list->EntryFailure(0, 2, "MUTE ON\nVOL 0"), failure->message);
    // EntryFailure judges the text it is given and not the stored cell, which still holds the line
    // break here.
    EXPECT_EQ(serial.list->EntryFailure(0, 2, "MUTE ON"), std::nullopt);
    // A file line may carry one too (a tab, an escape): the checks refuse it all the same.
    ReadList read = Read(ListKind::SerialCommands, {"S3 MUTE\tON"});
    ASSERT_TRUE(read.list->Validate());
    EXPECT_EQ(read.list->Validate()->message,
              "Error de sintaxis:\ncaracter no permitido: tabulador");
}

// A line names its row by its number: a row without one cannot be read back, so every list
// that reads by number refuses it before it is saved.
TEST(CommandLists, ARowWithoutANumberFailsInEveryListThatReadsByNumber)
{
    // The number is in column 1 in all six lists, so one expectation serves them all. A row fresh
    // from AppendRow has no number, and its label in column 0 passes, since the failure is
    // reported one column later.
    for (const ListKind kind :
         {ListKind::Buttons, ListKind::Macros, ListKind::NecCommands, ListKind::RawCommands,
          ListKind::SerialCommands, ListKind::IrAliases}) {
        auto list = MakeListModel(kind);
        list->AppendRow();
        const auto failure = list->Validate();
        ASSERT_TRUE(failure) << list->Description().title;
        EXPECT_EQ(failure->row, 0u);
        EXPECT_EQ(failure->column, 1u) << list->Description().title;
        EXPECT_EQ(failure->message, "falta el número") << list->Description().title;
    }
    // A bare "C" line reads into a raw row without a number: the check names it.
    ReadList raw = Read(ListKind::RawCommands, {"C"});
    ASSERT_EQ(raw.list->RowCount(), 1u);
    // Read accepts such a line without a message, so validation is where the missing number comes
    // to light.
    EXPECT_EQ(raw.list->Validate()->message, "falta el número");
}

}  // namespace tramelo
