/*
 * Rows are copied as text and pasted back. CopiedRowsText writes the chosen rows as program lines,
 * each ended by a line feed, and PasteRows reads such text into a list at a given position. It
 * returns the indexes of the rows it set and the messages for what it refused. Because the text is
 * in the format of the program itself, lines typed in an editor can be pasted too, and lines that
 * do not belong to the list are turned away.
 */
#include "composer/model/copied_rows.h"

#include "tests/composer/model/list_test_support.h"

#include <gtest/gtest.h>

namespace tramelo {

namespace {

// A raw code of this length is kept when read; with another length the list would put its default
// code there and the comparison would fail.
const std::string Raw(1024, '7');

}  // namespace

TEST(CopiedRows, CopiedRowsPasteBackAsTheSameRowsWithoutRenumbering)
{
    struct Case {
        ListKind kind;
        ProgramLines lines;
    };
    // The lines are written just as ToLines gives them, a data line and then its label, so the
    // first two always make up the first row. The NEC case has number 3 twice to show that rows
    // with equal numbers are neither joined nor renumbered.
    const Case cases[] = {
        {ListKind::Buttons,
         {"B1 1 2", "QBL1|Power", "B9 0 3",
          "QBL9|Se\xF1"
          "al"}},
        {ListKind::Macros, {"M2 N3 D50", "QML2|Cine"}},
        {ListKind::NecCommands, {"N3 00FF00FF R 2", "QNL3|Tele", "N3 11111111 N 1", "QNL3|Otra"}},
        {ListKind::RawCommands, {"C5 " + Raw, "QCL5|Crudo"}},
        {ListKind::SerialCommands, {"S4 PWR ON", "QSL4|Proyector"}},
        {ListKind::IrAliases, {"A12 00FF00FF", "QAL12|Sala"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front());
        ReadList source = Read(c.kind, c.lines);
        // Selects every row by its index, 0 up to the last.
        std::vector<std::size_t> all(source.list->RowCount());
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = i;
        const std::string text = CopiedRowsText(*source.list, all);
        EXPECT_EQ(text.back(), '\n');

        // Into a list that has a row already, before it: numbers stay as they were copied.
        ReadList target = Read(c.kind, {c.lines[0], c.lines[1]});
        // Cleared first, so that the check after the paste proves that pasting itself marks the
        // list as modified.
        target.list->SetModified(false);
        const PastedRows pasted = PasteRows(*target.list, text, 0);
        EXPECT_TRUE(pasted.refused.empty());
        ASSERT_EQ(pasted.rows.size(), all.size());
        EXPECT_EQ(pasted.rows.front(), 0u);
        EXPECT_TRUE(target.list->IsModified());
        // Position 0 puts the pasted rows first, so the source lines are followed by the two lines
        // of the row the target already had.
        ProgramLines expected = source.list->ToLines();
        expected.push_back(c.lines[0]);
        expected.push_back(c.lines[1]);
        EXPECT_EQ(target.list->ToLines(), expected);
        if (c.kind == ListKind::RawCommands) {
            EXPECT_EQ(target.list->RawCode(0), Raw);
        }
    }
}

TEST(CopiedRows, OnlySelectedRowsAreCopiedInTheOrderGiven)
{
    ReadList buttons = Read(ListKind::Buttons, {"B1 1 2", "B2 1 2", "B3 1 2"});
    // The second row is left out. The label lines are written even though the rows have only their
    // default names.
    EXPECT_EQ(CopiedRowsText(*buttons.list, {0, 2}), "B1 1 2\nQBL1|BOTON1\nB3 1 2\nQBL3|BOTON3\n");
}

TEST(CopiedRows, LinesOfOtherListsAndUnreadableLinesAreRefusedTheRestPasted)
{
    ReadList nec = Read(ListKind::NecCommands, {"N1 00FF00FF R 2"});
    // From a text editor: CR LF endings, blank lines, a button line and a bad NEC line.
    const PastedRows pasted = PasteRows(
        *nec.list, "N7 12345678 N 1\r\n\r\nB1 1 2\r\nN8 nothex\r\nQNL7|Tele\r\nQBL1|x\r\n", 99);
    // Lines of other lists are reported first and the list's own bad lines after them, so N8 comes
    // last although it stands before QBL1 in the text. The blank lines give no message.
    EXPECT_EQ(pasted.refused,
              (LineMessages{"Error de sintaxis: B1 1 2", "Error de sintaxis: QBL1|x",
                            "Error de sintaxis: N8 nothex"}));
    // Position 99 is beyond the end, so the row is added after the existing one and has index 1.
    EXPECT_EQ(pasted.rows, (std::vector<std::size_t>{1}));
    EXPECT_EQ(RowCells(*nec.list, 1), (Cells{"Tele", "7", "12345678", "N", "1", ""}));

    ReadList buttons = Read(ListKind::Buttons, {});
    // Cleared so that the last check can show that a paste which takes nothing leaves the list
    // unmodified.
    buttons.list->SetModified(false);
    const PastedRows none = PasteRows(*buttons.list, "no es un programa", 0);
    EXPECT_EQ(none.refused, (LineMessages{"Error de sintaxis: no es un programa"}));
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(buttons.list->RowCount(), 0u);
    EXPECT_FALSE(buttons.list->IsModified());
}

TEST(CopiedRows, PastingIntoTheFixedListsSetsOnlyTheRowsNamed)
{
    ReadList parameters = Read(ListKind::RemoteParameters, {"R PORT 1000", "R SSID Casa"});
    // In a fixed list the name in the line chooses the row, so position 0 has no effect and SSID
    // lands in row 3. A name that does not exist is passed over without a message, and the row
    // count stays at 12.
    const PastedRows pasted = PasteRows(*parameters.list, "R SSID Mi Red\nR NOEXISTE 1\n", 0);
    EXPECT_TRUE(pasted.refused.empty());
    EXPECT_EQ(pasted.rows, (std::vector<std::size_t>{3}));
    EXPECT_EQ(parameters.list->Cell(3, 1), "Mi Red");
    EXPECT_EQ(parameters.list->Cell(5, 1), "1000") << "PORT was not named";
    EXPECT_EQ(parameters.list->RowCount(), 12u);

    ReadList speeds = Read(ListKind::SerialSpeeds, {"V1 9600 1", "V2 19200"});
    const std::string copied = CopiedRowsText(*speeds.list, {1});
    EXPECT_EQ(copied, "V2 19200\n");
    const PastedRows speed = PasteRows(*speeds.list, "V2 115200 2\nQBL1|x", 0);
    // The last field is the parity, 1 for Impar and 2 for Par. Only V2 was named, so the first row
    // keeps its values.
    EXPECT_EQ(speed.refused, (LineMessages{"Error de sintaxis: QBL1|x"}));
    EXPECT_EQ(RowCells(*speeds.list, 0), (Cells{"1", "9600", "Impar"}));
    EXPECT_EQ(RowCells(*speeds.list, 1), (Cells{"2", "115200", "Par"}));
}

// Rows pasted are held to what typing is: a cell may not take a control character.
TEST(CopiedRows, RowsWithAControlCharacterAreRefusedByNameTheRestPasted)
{
    ReadList serial = Read(ListKind::SerialCommands, {"S1 PWR ON"});
    // The tab refuses the whole row S2, and its label line goes with it without a second message.
    // S3 takes index 1, directly after the existing row, so the refused row leaves no gap.
    const PastedRows pasted =
        PasteRows(*serial.list, "S2 MUTE\tON\nQSL2|Ampli\nS3 VOL 0\nQSL3|Vol\n", 99);
    EXPECT_EQ(pasted.refused,
              (LineMessages{"Error de sintaxis:\ncaracter no permitido: tabulador"}));
    EXPECT_EQ(pasted.rows, (std::vector<std::size_t>{1}));
    ASSERT_EQ(serial.list->RowCount(), 2u);
    EXPECT_EQ(RowCells(*serial.list, 1), (Cells{"Vol", "3", "VOL 0"}));

    ReadList parameters = Read(ListKind::RemoteParameters, {"R SSID Casa"});
    const PastedRows fixed = PasteRows(*parameters.list, "R SSID Mi\x1BRed\n", 0);
    EXPECT_EQ(
        fixed.refused,
        (LineMessages{"Error de sintaxis:\ncaracter no permitido: carácter de control 0x1B"}));
    EXPECT_TRUE(fixed.rows.empty());
    // The refused value must not reach the cell even in part, so the old one is still there.
    EXPECT_EQ(parameters.list->Cell(3, 1), "Casa");
}

}  // namespace tramelo
