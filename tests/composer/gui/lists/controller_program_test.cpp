// The whole program through its panels: loading and merging lines, the modified flag,
// validation that points at the bad cell, the lines in both forms, and Ñ/ñ in the file.

#include "tests/composer/gui/lists/program_frame_fixture.h"

#include "composer/model/program_file.h"
#include "suite/gui/messages.h"
#include "tests/composer/remote_parameter_lines.h"
#include "tests/support/temporary_folder.h"

#include <filesystem>
#include <fstream>

namespace tramelo {

namespace {
// Sizes the string from the file's length and fills it with one binary read, so carriage returns
// and bytes above 127 reach the test unchanged. A missing file makes file_size throw, which fails
// the test.
std::string FileBytes(const std::filesystem::path& path)
{
    std::string bytes(std::filesystem::file_size(path), '\0');
    std::ifstream(path, std::ios::binary).read(bytes.data(), std::streamsize(bytes.size()));
    return bytes;
}

// A program that passes validation, in the order the lists write it.
const ProgramLines ValidProgram = [] {
    // A label travels on its own line: Q, the list's letter, L and the row's number, then the text
    // after a bar, so QBL1|Power names B1. Speeds (V) and remote parameters (R) have no label
    // line. The tests count rows and lines from this program, so adding a line here changes their
    // expected numbers.
    ProgramLines lines = {"B1 1 2 3",
                          "QBL1|Power",
                          "M2 N1 D50",
                          "QML2|Encender",
                          "N3 00FF00FF R 2",
                          "QNL3|Tele",
                          "C5 " + std::string(1024, 'F'),
                          "QCL5|IRCRUDO5",
                          "S4 PWR ON",
                          "QSL4|Proyector",
                          "V1 9600 2",
                          "V2 115200",
                          "A12 00ff00ff",
                          "QAL12|Sala TV"};
    // The remote parameters come last because that list is written last. SSID is the fourth of
    // them, which is why the tests look for "Mi Red" in row 3.
    for (std::string& line : RemoteParameterLines({{"SSID", "Mi Red"}}))
        lines.push_back(std::move(line));
    return lines;
}();
}  // namespace

TEST_F(ProgramFrameTest, LoadShowsEveryListItsOwnRowsAndLinesComeBackInListOrder)
{
    // Reversing the program puts each label ahead of the row it names, QBL1 before B1, so loading
    // has to pair the two by number and not by their place in the file.
    ProgramLines shuffled(ValidProgram.rbegin(), ValidProgram.rend());
    Program().Clear();
    Program().Load(shuffled);
    EXPECT_TRUE(boxes.Dialogs().empty());
    EXPECT_EQ(Cell(ListKind::Buttons, 0, 0), "Power");
    // In "B1 1 2 3" the first 1 is the row's number, the second is shown as RETENIDO and "2 3"
    // fills the last column.
    EXPECT_EQ(Cell(ListKind::Buttons, 0, 2), "RETENIDO");
    EXPECT_EQ(Cell(ListKind::IrAliases, 0, 0), "Sala TV");
    EXPECT_EQ(Cell(ListKind::SerialSpeeds, 0, 2), "Par");
    EXPECT_EQ(Cell(ListKind::RemoteParameters, 3, 1), "Mi Red");
    // The comparison is exact, so the lower-case code of A12 must also survive the round trip.
    EXPECT_EQ(Program().Lines(false), ValidProgram);

    // The controller form is the file form without its label lines, and those are the lines that
    // start with Q.
    ProgramLines controllerForm;
    for (const auto& line : ValidProgram)
        if (line[0] != 'Q')
            controllerForm.push_back(line);
    EXPECT_EQ(Program().Lines(true), controllerForm);
}

TEST_F(ProgramFrameTest, OpeningAFileLeavesNothingModifiedButAUserEditDoes)
{
    const suite::test::TemporaryFolder folder;
    const auto path = folder / "open.qirp";
    SaveProgramFile(path, ValidProgram);
    ASSERT_TRUE(frame->OpenProgramFile(wxString::FromUTF8(path.string())));
    // The file has both an N3 and a QNL3 line, but the label joins the row of its command, so
    // there is one row.
    EXPECT_EQ(Grid(ListKind::NecCommands)->GetNumberRows(), 1);
    EXPECT_FALSE(Program().IsModified());

    // An edit marks the list it was made in and no other; one modified list is enough to make the
    // whole program count as modified.
    TypeIntoCell(Grid(ListKind::RemoteParameters), 1, 1, "Casa");
    EXPECT_TRUE(List(ListKind::RemoteParameters).IsModified());
    EXPECT_FALSE(List(ListKind::Buttons).IsModified());
    EXPECT_TRUE(Program().IsModified());
}

TEST_F(ProgramFrameTest, IsModifiedCountsTextStillBeingTyped)
{
    Program().Load({"S1 ON"});
    Program().SetModified(false);
    StartTypingInCell(Grid(ListKind::SerialCommands), 0, 2, "OFF");
    // The editor must still be open here, otherwise the text would already be in the cell and the
    // next checks would prove nothing about unfinished typing.
    ASSERT_TRUE(Grid(ListKind::SerialCommands)->IsCellEditControlEnabled());
    EXPECT_TRUE(Program().IsModified());
    EXPECT_EQ(Program().Lines(true)[0], "S1 OFF");
}

TEST_F(ProgramFrameTest, LinesTakeTheTextOfAnOpenEditor)
{
    Program().Load({"N3 00FF00FF R 2", "QNL3|Tele"});
    // The text being typed is a label, so it must turn up in the QNL3 line while the command's own
    // line stays the same.
    StartTypingInCell(Grid(ListKind::NecCommands), 0, 0, "Tele Sala");
    const ProgramLines lines = Program().Lines(false);
    EXPECT_EQ(lines[0], "N3 00FF00FF R 2");
    EXPECT_EQ(lines[1], "QNL3|Tele Sala");
}

TEST_F(ProgramFrameTest, ValidationMakesTheBadCellCurrentAndGivesItsExactMessage)
{
    struct Case {
        ListKind kind;
        ProgramLines lines;
        int row;
        int col;
        const char* message;
    };
    // The rows follow from appending these lines to the valid program. Its N3 takes row 0, the
    // repeated N3 gets a row of its own, and N4, whose code is a digit short, lands in row 2. A
    // repeated number is therefore no failure in itself. The second QAL12 label, by contrast, is
    // found on row 0.
    const Case cases[] = {
        {ListKind::NecCommands,
         {"N3 00FF00FF R 2", "N4 00FF00F R 2"},
         2,
         2,
         "Error de sintaxis:\ncodigo no válido"},
        {ListKind::Buttons, {"B4 7 5"}, 1, 2, "Error de sintaxis:\nvalor no permitido"},
        {ListKind::IrAliases,
         {"A12 00FF00FF", "QAL12|Sala,TV"},
         0,
         0,
         "Error de sintaxis:\ncaracter no permitido"},
        {ListKind::SerialCommands, {"S1x ON"}, 1, 1, "Error de sintaxis:\nnúmero no válido"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Program().Clear();
        ProgramLines lines = ValidProgram;
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        Program().Load(lines);
        const auto failure = Program().CheckCells();
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->list, c.kind);
        // The check's message, then where: the list's title and the row counted from 1.
        const std::string place =
            DescribeList(c.kind).title + ", fila " + std::to_string(c.row + 1);
        // For the first case the last line of the message ends in ", fila 3", from row index 2.
        EXPECT_EQ(wxString::FromUTF8(FailureMessage(*failure)),
                  U(c.message) + "\n" + wxString::FromUTF8(place));
        // The check also moves the grid cursor, so the user is left on the cell to correct.
        EXPECT_EQ(Grid(c.kind)->GetGridCursorRow(), c.row);
        EXPECT_EQ(Grid(c.kind)->GetGridCursorCol(), c.col);
    }
}

TEST_F(ProgramFrameTest, ValidationOfANewProgramStopsAtTheEmptySpeed)
{
    Program().Clear();
    // Clearing leaves a speed row with nothing in its speed column, so a new program does not pass
    // until a speed is given.
    EXPECT_TRUE(Program().CheckCells().has_value());
    EXPECT_EQ(Grid(ListKind::SerialSpeeds)->GetGridCursorRow(), 0);
    EXPECT_EQ(Grid(ListKind::SerialSpeeds)->GetGridCursorCol(), 1);
    Program().Load(ValidProgram);
    EXPECT_FALSE(Program().CheckCells().has_value());
}

TEST_F(ProgramFrameTest, EditedCellsComeOutInBothForms)
{
    Program().Clear();
    // Only the buttons need a row added; the speeds and remote parameters already have theirs
    // after a clear.
    Press(ListKind::Buttons, "Agregar");
    wxGrid* buttons = Grid(ListKind::Buttons);
    TypeIntoCell(buttons, 0, 0, "Power");
    TypeIntoCell(buttons, 0, 1, "1");
    TypeIntoCell(buttons, 0, 2, "RETENIDO");
    TypeIntoCell(buttons, 0, 3, "2 3");
    wxGrid* speeds = Grid(ListKind::SerialSpeeds);
    TypeIntoCell(speeds, 0, 1, "9600");
    // Impar is written as 1 in the V line, as Par is 2 in the valid program.
    TypeIntoCell(speeds, 0, 2, "Impar");
    TypeIntoCell(Grid(ListKind::RemoteParameters), 3, 1, "Mi Red");

    const ProgramLines file = Program().Lines(false);
    ASSERT_GE(file.size(), 4u);
    EXPECT_EQ(file[0], "B1 1 2 3");
    EXPECT_EQ(file[1], "QBL1|Power");
    EXPECT_EQ(file[2], "V1 9600 1");
    EXPECT_EQ(file[3], "R HABILITADO N");
    EXPECT_EQ(file[6], "R SSID Mi Red");
    // Two button lines, one speed line and twelve remote parameters make 15. The second speed was
    // never typed and writes no line. The controller form has one fewer, the label.
    EXPECT_EQ(file.size(), 15u);
    const ProgramLines controller = Program().Lines(true);
    EXPECT_EQ(controller.size(), 14u);
    EXPECT_EQ(controller[0], "B1 1 2 3");
    EXPECT_EQ(controller[1], "V1 9600 1");
}

TEST_F(ProgramFrameTest, ALabelTypedWithEnieIsSavedAsWindowsBytesAndReadBack)
{
    Program().Load(ValidProgram);
    wxGrid* nec = Grid(ListKind::NecCommands);
    TypeIntoCell(nec, 0, 0, U("Señal Ñ"));
    EXPECT_FALSE(Program().CheckCells().has_value());

    const suite::test::TemporaryFolder folder;
    const auto path = folder / "enie.qirp";
    SaveProgramFile(path, Program().Lines(false));
    const std::string bytes = FileBytes(path);
    // The literal is split after \xF1 because a hex escape takes in every hex digit that follows,
    // and the "a" of "al" is one. F1 and D1 are ñ and Ñ in the Windows code page, and the label
    // line ends in a carriage return.
    EXPECT_NE(bytes.find("QNL3|Se\xF1"
                         "al \xD1\r"),
              std::string::npos);
    // In UTF-8 both letters would begin with the byte C3.
    EXPECT_EQ(bytes.find("\xC3"), std::string::npos);  // no UTF-8 in the file

    // Emptying the lists first means that the label checked below can only have come from the
    // file.
    Program().Clear();
    ASSERT_TRUE(frame->OpenProgramFile(wxString::FromUTF8(path.string())));
    EXPECT_EQ(Cell(ListKind::NecCommands, 0, 0), U("Señal Ñ"));
}

TEST_F(ProgramFrameTest, AFileOfJunkShowsTenBoxesAndCountsTheRest)
{
    Program().Clear();
    boxes.Clear();
    ProgramLines junk;
    for (int i = 0; i < 500; ++i)
        junk.push_back("A" + std::to_string(i) + " x y z");
    // The one good line stands after 500 bad ones, so loading must go on past the limit of boxes.
    // Ten bad lines get a box each and the eleventh box counts the other 490.
    junk.push_back("A7 00FF00FF");
    Program().Load(junk);
    const std::vector<wxString> messages = boxes.Messages();
    ASSERT_EQ(messages.size(), ListPanel::MaxUnreadableLineBoxes + 1);
    EXPECT_EQ(messages[0], U("Error de sintaxis: A0 x y z"));
    EXPECT_EQ(messages.back(),
              U("LISTA DE ALIAS INFRARROJOS: otras 490 líneas no se pudieron leer y se omitieron"));
    EXPECT_EQ(Grid(ListKind::IrAliases)->GetNumberRows(), 1);
}

TEST_F(ProgramFrameTest, EveryUnreadableLineIsShownOnceAndSkipped)
{
    Program().Clear();
    boxes.Clear();
    Program().Load({"A12", "B4 1", "N3 00FF00FF R", "A13 00FF00FF", "V1", "R PORT",
                    std::string("S9 se\xF1"
                                "al")});
    // The boxes come in the order of the lists, not of the lines: A12 was first in the input but
    // is told after the button, NEC and speed lines.
    EXPECT_EQ(boxes.Messages(),
              (std::vector<wxString>{"Error de sintaxis:\nB4 1", "Error de sintaxis: N3 00FF00FF R",
                                     "Error de sintaxis: V1", "Error de sintaxis: A12",
                                     "Error de sintaxis: R PORT"}));
    for (const auto& box : boxes.Dialogs())
        EXPECT_EQ(box.title, "Tramelo");
    EXPECT_EQ(Grid(ListKind::IrAliases)->GetNumberRows(), 1);
    EXPECT_EQ(Cell(ListKind::IrAliases, 0, 1), "13");
    // The lone byte F1 is read as ñ, so this line is not among the unreadable ones.
    EXPECT_EQ(Cell(ListKind::SerialCommands, 0, 2), U("señal"));
}

TEST_F(ProgramFrameTest, MergeAddsOnlyCommandRowsAndMarksTheProgramModified)
{
    Program().Load(ValidProgram);
    Program().SetModified(false);
    const ProgramLines before = Program().Lines(false);
    Program().Merge(ValidProgram);
    Program().SetModified(true);
    Program().Merge(ValidProgram);
    // One row from loading and one from each of the two merges. Merged rows are added even when
    // their number is already in use, and buttons, macros and aliases in the merged lines are
    // passed over.
    EXPECT_EQ(Grid(ListKind::NecCommands)->GetNumberRows(), 3);
    EXPECT_EQ(Grid(ListKind::RawCommands)->GetNumberRows(), 3);
    EXPECT_EQ(Grid(ListKind::SerialCommands)->GetNumberRows(), 3);
    EXPECT_EQ(Grid(ListKind::Buttons)->GetNumberRows(), 1);
    EXPECT_EQ(Grid(ListKind::Macros)->GetNumberRows(), 1);
    EXPECT_EQ(Grid(ListKind::IrAliases)->GetNumberRows(), 1);
    EXPECT_EQ(Cell(ListKind::SerialCommands, 2, 0), "Proyector");
    EXPECT_TRUE(Program().IsModified());
    const ProgramLines after = Program().Lines(false);
    // Each merge adds three commands, one NEC, one raw and one serial, and each brings its own
    // line and its label: six lines a time.
    EXPECT_EQ(after.size(), before.size() + 2 * 6);
}

TEST_F(ProgramFrameTest, StartingWithAFileShowsItsNameInTheTitle)
{
    const suite::test::TemporaryFolder folder;
    const auto path = folder / "start.qirp";
    SaveProgramFile(path, ValidProgram);
    auto* started = new MainWindow(wxString::FromUTF8(path.string()));
    EXPECT_EQ(started->GetTitle(), "Tramelo - " + wxString::FromUTF8(path.filename().string()));
    EXPECT_EQ(started->Program().Lines(false), ValidProgram);
    EXPECT_FALSE(started->Program().IsModified());
    // wxWidgets deletes a top-level window later, not inside Destroy, and the pointer must not be
    // used after this.
    started->Destroy();

    EXPECT_TRUE(boxes.Dialogs().empty());

    // A file that cannot be read is told once the window is up; the program has no name.
    auto* missing = new MainWindow("no-such-file.qirp");
    EXPECT_EQ(missing->GetTitle(), "Tramelo");
    EXPECT_TRUE(missing->FileName().empty());
    missing->Show();
    EXPECT_TRUE(WaitUntil([this] { return !boxes.Dialogs().empty(); }));
    EXPECT_EQ(boxes.Messages(), std::vector<wxString>{"Error leyendo el archivo"});
    missing->Destroy();
    YieldToUi();
}

}  // namespace tramelo
