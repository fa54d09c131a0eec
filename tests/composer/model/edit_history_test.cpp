/*
 * Checks that the undo history brings a program back to an earlier state and forward again, along
 * with its modified flag. A command is bracketed: Before or BeforeAll copies the lists, the
 * command changes them, and Record compares and keeps a step only if something differs. A cell
 * edit is recorded after the fact from its old text. Undo and Redo then act on the program itself
 * and return what they touched, or nothing when there is no step to take. The modified flag
 * follows from where the history stands relative to the last saved state, not from what the
 * commands set.
 */
#include "composer/model/edit_history.h"
#include "composer/model/copied_rows.h"
#include "composer/model/learning.h"

#include <gtest/gtest.h>

#include <functional>

namespace tramelo {

namespace {

// Differs from the all-F code that a new raw row gets, so a row restored without its own code
// would be noticed.
const std::string RawCode(1024, 'A');

// Gives every list some content, so commands that replace the whole program have something to
// lose. The buttons stand out of order, 7 before 1, so sorting them is a real change, while the
// single macro makes sorting that list a change of nothing.
ProgramLines Sample()
{
    return {"B7 1 2",        "QBL7|Power",   "B1 1 3",          "QBL1|Menu",
            "M2 N3 D50",     "QML2|Cine",    "N3 00FF00FF R 2", "QNL3|Tele",
            "C5 " + RawCode, "QCL5|Crudo",   "S4 PWR ON",       "QSL4|Proyector",
            "V1 9600 1",     "A12 00FF00FF", "QAL12|Sala",      "R SSID Mi Red"};
}

// A program just opened: its lines loaded, nothing modified, nothing to undo.
struct OpenedProgram {
    // Loading comes first, since the flag and the history must both be reset on the loaded rows.
    // Clearing the history last makes this state the saved one, which later undos are measured
    // against.
    OpenedProgram()
    {
        program.Load(Sample());
        program.SetModified(false);
        history.Clear();
    }
    ProgramModel program;
    // Declared after the program because members are built in order: the history is constructed
    // from a program that already exists, and is destroyed before it.
    EditHistory history{program};
};

struct CommandCase {
    const char* name;
    // Must name each list that run changes: only these are handed to Before, and the test compares
    // the whole program after the undo.
    std::vector<ListKind> lists;  // what the command changes, copied before it
    std::function<void(ProgramModel&)> run;
};

// Every command a user can undo, made as the window makes it on the lists.
const std::vector<CommandCase>& Commands()
{
    // Built on the first call and kept, so the returned reference stays valid for the whole run.
    static const std::vector<CommandCase> commands = {
        {"Agregar",
         {ListKind::Buttons},
         [](ProgramModel& p) {
             // The last sample button has text, so a row really is appended.
             p.List(ListKind::Buttons).AppendRowUnlessLastBlank();
         }},
        {"Eliminar",
         {ListKind::RawCommands},
         [](ProgramModel& p) {
             p.List(ListKind::RawCommands).DeleteRow(0);
         }},
        {"Ordenar",
         {ListKind::Buttons},
         [](ProgramModel& p) {
             // Sorting does not set the modified flag itself, yet the redo must leave the program
             // modified. The flag therefore has to come from the history.
             p.List(ListKind::Buttons).Sort();
         }},
        {"Mezclar",
         {ProgramListOrder.begin(), ProgramListOrder.end()},
         [](ProgramModel& p) {
             // Adds to two lists, NEC and raw commands, while all lists are copied. The step must
             // restore those two and leave the others as they were.
             p.Merge({"N9 11111111 N 1", "C9 " + std::string(1024, 'B')});
             p.SetModified(true);
         }},
        {"Aprender",
         {ListKind::NecCommands},
         [](ProgramModel& p) {
             // The answer carries the same number as row 0, N3, so it applies: the code goes from
             // 00FF00FF to 12345678, the repeat from R to N and the frames from 2 to 5.
             ApplyLearntAnswer(p.List(ListKind::NecCommands), 0, {"N3 12345678 N 5"});
         }},
        {"Aprender (falla)",
         {ListKind::IrAliases},
         [](ProgramModel& p) {
             ListModel& aliases = p.List(ListKind::IrAliases);
             // The new row 1 has no code yet, and a failed learn fills only empty codes, so this
             // row changes and the existing alias in row 0 would not.
             aliases.AppendRow();
             aliases.SetCell(1, 1, "13");
             ApplyLearnFailure(aliases, 1);
         }},
        {"Recuperar",
         {ProgramListOrder.begin(), ProgramListOrder.end()},
         [](ProgramModel& p) {
             p.Clear();
             p.Load({"B3 0 1", "V2 115200", "R PIN 77"});
             // Leaves the flag cleared, as after reading a program. Undo and redo still have to
             // set it from the saved state, which is the sample and not these three lines.
             p.SetModified(false);
         }},
        {"Pegar",
         {ListKind::SerialCommands},
         [](ProgramModel& p) {
             // Two lines make one pasted row: the command and the label that belongs to its
             // number.
             PasteRows(p.List(ListKind::SerialCommands), "S8 VOL+\nQSL8|Amplificador\n", 0);
         }},
        {"Pegar en parametros",
         {ListKind::RemoteParameters},
         [](ProgramModel& p) {
             // This list has a fixed set of rows, so the paste changes the value of PORT from its
             // default 9835 instead of adding a row.
             PasteRows(p.List(ListKind::RemoteParameters), "R PORT 1234", 0);
         }},
    };
    return commands;
}

}  // namespace

TEST(EditHistory, EveryCommandIsOneStepUndoneAndRedoneWithItsModifiedFlag)
{
    for (const CommandCase& command : Commands()) {
        SCOPED_TRACE(command.name);
        OpenedProgram opened;
        const ProgramLines before = opened.program.Lines(false);
        // The copies must be taken before the command runs, as Record compares them with the lists
        // as they stand afterwards.
        auto pending = opened.history.Before(command.lists);
        command.run(opened.program);
        ASSERT_TRUE(opened.history.Record(std::move(pending)));
        const ProgramLines after = opened.program.Lines(false);
        // Guards the test itself: a command that changed nothing would make the comparisons below
        // pass without proving anything.
        ASSERT_NE(after, before);
        EXPECT_EQ(opened.history.StepCount(), 1u);

        const auto undone = opened.history.Undo();
        ASSERT_TRUE(undone);
        EXPECT_EQ(opened.program.Lines(false), before);
        EXPECT_FALSE(opened.program.IsModified()) << "back at the state just opened";
        EXPECT_FALSE(opened.history.CanUndo());

        ASSERT_TRUE(opened.history.Redo());
        EXPECT_EQ(opened.program.Lines(false), after);
        EXPECT_TRUE(opened.program.IsModified());
        EXPECT_FALSE(opened.history.CanRedo());

        // Back and forth again: a step can be taken any number of times.
        opened.history.Undo();
        // Ends on the same state as the first redo, which shows that a step keeps both its sides
        // after being used.
        opened.history.Redo();
        EXPECT_EQ(opened.program.Lines(false), after);
    }
}

TEST(EditHistory, RawCodesComeBackWithTheirRows)
{
    OpenedProgram opened;
    // This reference is taken before the undo and read after it, so undo has to put rows back into
    // the same list object, not swap in another one.
    ListModel& raw = opened.program.List(ListKind::RawCommands);
    auto pending = opened.history.Before({ListKind::RawCommands});
    raw.DeleteRow(0);
    opened.history.Record(std::move(pending));
    opened.history.Undo();
    ASSERT_EQ(raw.RowCount(), 1u);
    EXPECT_EQ(raw.RawCode(0), RawCode);
}

TEST(EditHistory, ACellEditIsUndoneToItsOldTextAndSaysWhere)
{
    OpenedProgram opened;
    ListModel& buttons = opened.program.List(ListKind::Buttons);
    buttons.SetCell(1, 0, "Menu principal");
    buttons.SetModified(true);
    // The cell already holds its new text here and only the old text is passed. The history takes
    // the new text from the list, which is how the redo below can bring back "Menu principal".
    opened.history.RecordCellEdit(ListKind::Buttons, 1, 0, "Menu");

    const auto undone = opened.history.Undo();
    ASSERT_TRUE(undone);
    EXPECT_EQ(buttons.Cell(1, 0), "Menu");
    EXPECT_EQ(undone->lists, std::vector<ListKind>{ListKind::Buttons});
    EXPECT_EQ(undone->row, 1u);
    EXPECT_EQ(undone->column, 0u);
    EXPECT_FALSE(opened.program.IsModified());

    opened.history.Redo();
    EXPECT_EQ(buttons.Cell(1, 0), "Menu principal");
    EXPECT_TRUE(opened.program.IsModified());
}

TEST(EditHistory, CommandsThatChangeNothingLeaveNoStep)
{
    OpenedProgram opened;
    ListModel& macros = opened.program.List(ListKind::Macros);
    auto sorted = opened.history.Before({ListKind::Macros});
    macros.Sort();  // one row: already in order
    EXPECT_FALSE(opened.history.Record(std::move(sorted)));
    // The old text equals what the cell holds now, so there is no difference to record.
    opened.history.RecordCellEdit(ListKind::Macros, 0, 0, macros.Cell(0, 0));
    EXPECT_FALSE(opened.history.CanUndo());
    EXPECT_FALSE(opened.history.Undo());
    EXPECT_FALSE(opened.history.Redo());
}

TEST(EditHistory, TheModifiedFlagFollowsTheSavedState)
{
    OpenedProgram opened;
    ListModel& buttons = opened.program.List(ListKind::Buttons);
    // Edits the first button as the window would: old text read first, then the change, the flag,
    // and the record. Reading the old text after SetCell would make old and new equal and leave no
    // step.
    auto edit = [&](const std::string& text) {
        const std::string before = buttons.Cell(0, 0);
        buttons.SetCell(0, 0, text);
        buttons.SetModified(true);
        opened.history.RecordCellEdit(ListKind::Buttons, 0, 0, before);
    };
    edit("Uno");
    opened.program.SetModified(false);  // saved
    // Clearing the flag alone is not enough: the history must also learn which position is the
    // saved one. Here the states are Power, Uno (saved) and Dos, so the flag is off only at Uno.
    opened.history.MarkSaved();
    edit("Dos");

    opened.history.Undo();
    EXPECT_FALSE(opened.program.IsModified()) << "back to what was saved";
    opened.history.Undo();
    EXPECT_TRUE(opened.program.IsModified()) << "before the save";
    opened.history.Redo();
    EXPECT_FALSE(opened.program.IsModified());
    opened.history.Redo();
    EXPECT_TRUE(opened.program.IsModified());

    // A new edit after undoing past the save: the saved state can never come back.
    opened.history.Undo();
    opened.history.Undo();
    // Made from Power, this edit drops the steps to Uno and Dos. Undoing it returns to Power,
    // which was never saved after the history began to count Uno as saved, so the flag stays on.
    edit("Tres");
    EXPECT_FALSE(opened.history.CanRedo());
    opened.history.Undo();
    EXPECT_TRUE(opened.program.IsModified());
    EXPECT_EQ(buttons.Cell(0, 0), "Power");
}

TEST(EditHistory, ClearForgetsEverything)
{
    OpenedProgram opened;
    auto pending = opened.history.Before({ListKind::Buttons});
    opened.program.List(ListKind::Buttons).Sort();
    opened.history.Record(std::move(pending));
    // Leaves a step waiting to be redone, so that Clear is seen to drop redo steps too.
    opened.history.Undo();
    opened.history.Clear();  // a new program or an opened file
    EXPECT_FALSE(opened.history.CanUndo());
    EXPECT_FALSE(opened.history.CanRedo());
    EXPECT_TRUE(opened.history.AtSavedState());
}

TEST(EditHistory, OnlyTheNewestStepsAreKept)
{
    OpenedProgram opened;
    ListModel& buttons = opened.program.List(ListKind::Buttons);
    // Five edits more than the limit push out the five oldest steps, those that wrote Texto 0 to
    // Texto 4. The oldest step kept goes from Texto 4 to Texto 5, so undoing everything stops at
    // Texto 4 and never reaches Power.
    for (std::size_t i = 0; i < EditHistory::MaxSteps + 5; ++i) {
        const std::string before = buttons.Cell(0, 0);
        buttons.SetCell(0, 0, "Texto " + std::to_string(i));
        opened.history.RecordCellEdit(ListKind::Buttons, 0, 0, before);
    }
    EXPECT_EQ(opened.history.StepCount(), EditHistory::MaxSteps);
    while (opened.history.Undo()) {
    }
    EXPECT_EQ(buttons.Cell(0, 0), "Texto 4");
    EXPECT_TRUE(opened.program.IsModified()) << "the opened state is no longer reachable";
}

// Reading the program back from the controller leaves it without a file name; undoing the
// read gives the name back, even when the lists read were the same.
TEST(EditHistory, AStepThatRenamesTheFileGivesTheNameBackAndForth)
{
    for (const bool listsChange : {true, false}) {
        SCOPED_TRACE(listsChange ? "other lists" : "the same lists");
        OpenedProgram opened;
        auto pending = opened.history.BeforeAll();
        // The name before the command comes first, then the name after it. With the same lists,
        // this difference alone must be enough for Record to keep the step.
        pending.RenamesFile("/casa/sala.qirp", "");
        if (listsChange)
            opened.program.List(ListKind::Buttons).Sort();
        ASSERT_TRUE(opened.history.Record(std::move(pending)));

        const auto undone = opened.history.Undo();
        ASSERT_TRUE(undone);
        EXPECT_EQ(undone->fileName, "/casa/sala.qirp");
        const auto redone = opened.history.Redo();
        ASSERT_TRUE(redone);
        // An empty name is still a name being set, to none. It differs from a step without any
        // file name, as in the cell edit below.
        EXPECT_EQ(redone->fileName, "");
        EXPECT_EQ(opened.history.Undo()->fileName, "/casa/sala.qirp");
    }

    // A step that keeps the name and the lists is no step; a cell edit names no file.
    OpenedProgram opened;
    auto pending = opened.history.BeforeAll();
    pending.RenamesFile("", "");
    EXPECT_FALSE(opened.history.Record(std::move(pending)));
    ListModel& buttons = opened.program.List(ListKind::Buttons);
    const std::string before = buttons.Cell(0, 0);
    buttons.SetCell(0, 0, "Luz");
    opened.history.RecordCellEdit(ListKind::Buttons, 0, 0, before);
    const auto undone = opened.history.Undo();
    ASSERT_TRUE(undone);
    EXPECT_FALSE(undone->fileName);
    EXPECT_EQ(buttons.Cell(0, 0), before);
}

}  // namespace tramelo
