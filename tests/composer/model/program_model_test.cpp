/*
 * Checks ProgramModel as a whole: Load sorts text lines into the lists and returns messages for
 * the bad ones, Lines writes the lists back with or without labels, Merge adds to the command
 * lists, and Validate names the first bad cell. Many tests load SampleLines and compare rows or
 * lines afterwards. The last one covers the fixed descriptions of the lists, which need no
 * program.
 */
#include "composer/model/program_model.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tramelo {

namespace {

const std::string RawA(1024, 'A');

// Some label lines stand before their data and some after, and the last two lines belong to no
// list, so loading has to pair labels by number and pass over unknown lines.
ProgramLines SampleLines()
{
    return {"QBL1|Power",
            "B1 1 2",
            "M2 N3 D50",
            "QML2|Cine",
            "N3 00FF00FF R 2",
            "QNL3|Tele",
            "C5 " + RawA,
            "QCL5|Crudo",
            "S4 PWR ON",
            "QSL4|Proyector",
            "V1 9600 1",
            "V2 115200",
            "A12 00FF00FF",
            "QAL12|Se\xF1"
            "al",
            "R SSID Mi Red",
            "R PIN 1234",
            "Z ignored",
            "QXX1|x"};
}

}  // namespace

TEST(ProgramModel, FileFormListsInOrderWithLabelLinesAfterData)
{
    ProgramModel program;
    // No messages, although "Z ignored" and "QXX1|x" fit no list: lines of an unknown kind are
    // skipped in silence.
    EXPECT_TRUE(program.Load(SampleLines()).empty());
    const ProgramLines lines = program.Lines(false);
    const ProgramLines expectedStart = {"B1 1 2",
                                        "QBL1|Power",
                                        "M2 N3 D50",
                                        "QML2|Cine",
                                        "N3 00FF00FF R 2",
                                        "QNL3|Tele",
                                        "C5 " + RawA,
                                        "QCL5|Crudo",
                                        "S4 PWR ON",
                                        "QSL4|Proyector",
                                        "V1 9600 1",
                                        "V2 115200",
                                        "A12 00FF00FF",
                                        "QAL12|Se\xF1"
                                        "al",
                                        "R HABILITADO N"};
    // The lists give fourteen lines and the remote parameters twelve. The fifteen lines above
    // already include the first parameter, so eleven follow.
    ASSERT_EQ(lines.size(), expectedStart.size() + 11);
    EXPECT_TRUE(std::equal(expectedStart.begin(), expectedStart.end(), lines.begin()));
    // Fourteen list lines come first, so index 17 is parameter row 3. Parameters keep their fixed
    // row order whatever the loaded text sets.
    EXPECT_EQ(lines[17], "R SSID Mi Red");
    EXPECT_EQ(lines.back(), "R PIN 1234");
}

TEST(ProgramModel, ControllerFormHasNoLabelLines)
{
    ProgramModel program;
    program.Load(SampleLines());
    const ProgramLines lines = program.Lines(true);
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                             [](const std::string& line) { return line[0] == 'Q'; }));
    EXPECT_EQ(lines, ControllerForm(program.Lines(false)));
    // Six data lines, two speeds and twelve parameters: the 26 lines of the file form less its six
    // label lines.
    EXPECT_EQ(lines.size(), 6u + 2 + 12);
}

TEST(ProgramModel, ReloadingItsOwnLinesGivesTheSameProgram)
{
    ProgramModel program;
    program.Load(SampleLines());
    ProgramModel reopened;
    EXPECT_TRUE(reopened.Load(program.Lines(false)).empty());
    // Compares with the model's own output and not with SampleLines, whose order and unknown lines
    // are not kept.
    EXPECT_EQ(reopened.Lines(false), program.Lines(false));
}

TEST(ProgramModel, MergeAddsOnlyCommandRows)
{
    ProgramModel program;
    program.Load(SampleLines());
    // Load sets the flag, so it is cleared here; otherwise the last check would pass without Merge
    // doing anything.
    program.SetModified(false);
    const ProgramLines before = program.Lines(false);
    program.Merge(SampleLines());
    program.Merge(SampleLines());
    // One row from Load and one from each Merge: rows with a number already in use are added again
    // and not replaced. Buttons, macros, aliases and speeds stay as they were.
    EXPECT_EQ(program.List(ListKind::NecCommands).RowCount(), 3u);
    EXPECT_EQ(program.List(ListKind::RawCommands).RowCount(), 3u);
    EXPECT_EQ(program.List(ListKind::SerialCommands).RowCount(), 3u);
    EXPECT_EQ(program.List(ListKind::RawCommands).RawCode(2), RawA);
    EXPECT_EQ(program.List(ListKind::Buttons).RowCount(), 1u);
    EXPECT_EQ(program.List(ListKind::Macros).RowCount(), 1u);
    EXPECT_EQ(program.List(ListKind::IrAliases).RowCount(), 1u);
    EXPECT_EQ(program.List(ListKind::SerialSpeeds).Cell(1, 1), "115200");
    EXPECT_TRUE(program.IsModified());
}

TEST(ProgramModel, MessagesComeOnePerBadLineInListOrder)
{
    ProgramModel program;
    const LineMessages messages =
        program.Load({"A1", "B1 0", "R PORT", "N1 2", "M1", "S1", "C1 2 3", "V1"});
    // The order is that of the lists and not of the input, so "A1" comes first in the text and
    // sixth here. "C1 2 3" gives no message, and the button message alone breaks the line before
    // its quote.
    EXPECT_EQ(messages, (LineMessages{"Error de sintaxis:\nB1 0", "Error de sintaxis: M1",
                                      "Error de sintaxis: N1 2", "Error de sintaxis: S1",
                                      "Error de sintaxis: V1", "Error de sintaxis: A1",
                                      "Error de sintaxis: R PORT"}));
}

TEST(ProgramModel, ValidateStopsAtTheFirstListWithABadCell)
{
    ProgramModel program;
    // The two speeds are there because a program without them already fails in that list. The
    // alias code ends in G, which is no hex digit, and X is not among the choices R and N of its
    // column.
    program.Load({"V1 9600", "V2 9600", "A1 00FF00FG", "N1 00FF00FF X 1"});
    const auto failure = program.Validate();
    ASSERT_TRUE(failure);
    // The alias line was loaded first, but the NEC list comes earlier in the program, so its cell
    // is the one reported.
    EXPECT_EQ(failure->list, ListKind::NecCommands);
    EXPECT_EQ(failure->cell.row, 0u);
    EXPECT_EQ(failure->cell.column, 3u);
    // What the user reads: the check's message, then the list and the row counted from 1.
    EXPECT_EQ(FailureMessage(*failure),
              "Error de sintaxis:\nvalor no permitido\nLISTA DE COMANDOS INFRARROJOS NEC, fila 1");
    // With each repair the next bad list comes to light, until nothing is left to report.
    program.List(ListKind::NecCommands).SetCell(0, 3, "R");
    EXPECT_EQ(program.Validate()->list, ListKind::IrAliases);
    program.List(ListKind::IrAliases).SetCell(0, 2, "00FF00FF");
    EXPECT_FALSE(program.Validate());
}

TEST(ProgramModel, ANewProgramIsSpeedsAndParametersOnlyAndDoesNotValidate)
{
    ProgramModel program;
    program.Clear();
    program.SetModified(false);
    EXPECT_FALSE(program.IsModified());
    // These are the twelve remote parameters: speed rows without a value write no line, which is
    // also why Validate stops at the speeds.
    EXPECT_EQ(program.Lines(false).size(), 12u);
    const auto failure = program.Validate();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->list, ListKind::SerialSpeeds);
    // Only label lines: empty lists besides the fixed rows.
    program.Load({"QBL1|Power", "QAL2|Sala"});
    EXPECT_EQ(program.List(ListKind::Buttons).RowCount(), 0u);
    EXPECT_EQ(program.List(ListKind::IrAliases).RowCount(), 0u);
}

TEST(ProgramModel, ModifiedFlagAcrossLists)
{
    ProgramModel program;
    program.SetModified(false);
    // The program counts as modified as soon as one list is, and clearing the flag on the program
    // clears it in the lists too.
    program.List(ListKind::RemoteParameters).SetModified(true);
    EXPECT_TRUE(program.IsModified());
    program.SetModified(false);
    EXPECT_FALSE(program.IsModified());
    program.Load({"M1 x"});
    EXPECT_TRUE(program.IsModified());
}

TEST(ListDescriptions, TitlesColumnsAndFlags)
{
    const ListDescription& buttons = DescribeList(ListKind::Buttons);
    EXPECT_EQ(buttons.title, "LISTA DE BOTONES");
    EXPECT_EQ(buttons.columns[1].title, "Número");
    // The ten spaces on each side belong to the title and have to stay when it is edited.
    EXPECT_EQ(buttons.columns[2].title, std::string(10, ' ') + "Tipo" + std::string(10, ' '));
    EXPECT_EQ(buttons.columns[2].choices, (std::vector<std::string>{"PULSADO", "RETENIDO"}));
    EXPECT_EQ(buttons.GridColumnCount(), 5u);
    EXPECT_EQ(DescribeList(ListKind::RemoteParameters).title,
              "LISTA DE PAR\xC3\x81METROS REMOTOS");  // UTF-8 Á
    const ListDescription& alias = DescribeList(ListKind::IrAliases);
    EXPECT_FALSE(alias.hasTestColumn);
    EXPECT_TRUE(alias.hasEditButtons);
    EXPECT_EQ(alias.columns.back().kind, ColumnKind::Button);
    EXPECT_EQ(alias.columns.back().title, "Aprender");
    EXPECT_FALSE(DescribeList(ListKind::SerialSpeeds).hasEditButtons);
    EXPECT_EQ(DescribeList(ListKind::Macros).helpText.substr(0, 20), "N -> Infrarrojo NEC\n");
    EXPECT_TRUE(DescribeList(ListKind::Buttons).helpText.empty());
    // Each kind must lead to its own description; a swapped entry would give a list the title and
    // columns of another.
    for (std::size_t i = 0; i < ProgramListOrder.size(); ++i)
        EXPECT_EQ(DescribeList(ProgramListOrder[i]).kind, ProgramListOrder[i]);
    EXPECT_EQ(DescribeList(ListKind::RawCommands).title, "LISTA DE COMANDOS INFRARROJOS CRUDOS");
    EXPECT_EQ(DescribeList(ListKind::NecCommands).columns[3].choices,
              (std::vector<std::string>{"R", "N"}));
    EXPECT_EQ(DescribeList(ListKind::SerialSpeeds).columns[1].choices.size(), 10u);
}

}  // namespace tramelo
