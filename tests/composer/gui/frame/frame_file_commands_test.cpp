// The file commands of the main frame as a user runs them: the dialogs they ask, what they
// do to the lists, the modified flag, the file name and the title.

#include "composer/gui/command_line.h"
#include "composer/model/program_file.h"
#include "tests/composer/gui/frame/frame_fixture.h"

#include <wx/statbmp.h>

namespace tramelo {

namespace {

// Runs the frame's file commands as menu events and then checks the lists, the files on disk and
// the recorded dialogs. The frame tests write program files into a temporary folder, put the
// answers to come in nextFile and discardAnswer, and send commands through Command, which lets
// pending events run before it returns. askedFiles grows over a whole test, while ClearShown
// empties the recorded boxes and leaves askedFiles alone, so a count of askedFiles includes
// earlier opens. Lines splits saved bytes back into program lines, which can then be compared with
// ValidProgram or with what the lists hold.
std::vector<std::string> Lines(const std::string& bytes)
{
    return SplitProgramText(bytes);
}

}  // namespace

TEST_F(MainWindowTest, OpenAsksForAnExistingProgramFileAndLoadsIt)
{
    WriteFile(File("casa.qirp"), ValidProgram);
    nextFile = File("casa.qirp");
    Command(wxID_OPEN);

    ASSERT_EQ(askedFiles.size(), 1u);
    EXPECT_EQ(askedFiles[0].title, "Seleccione el archivo");
    EXPECT_EQ(askedFiles[0].wildcard, "Programas IR (*.qirp)|*.qirp");
    EXPECT_EQ(askedFiles[0].name, "filedlg");
    EXPECT_TRUE(askedFiles[0].mustExist);
    EXPECT_FALSE(askedFiles[0].forSaving);

    EXPECT_EQ(Rows(ListKind::Buttons), 1);
    EXPECT_EQ(Cell(ListKind::Buttons, 0, 0), "Power");
    // Column 0 holds the label and column 2 the code: "N3 00FF00FF R 2" with "QNL3|Tele" gives
    // "Tele" and "00FF00FF" in the same row.
    EXPECT_EQ(Cell(ListKind::NecCommands, 0, 2), "00FF00FF");
    EXPECT_FALSE(Program().IsModified());
    // FileName keeps the whole path, while the title shows only its last part.
    EXPECT_EQ(frame->FileName(), wxString::FromUTF8(File("casa.qirp").string()));
    EXPECT_EQ(frame->GetTitle(), "Tramelo - casa.qirp");
    // The chosen file's folder becomes the current folder.
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), folder));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(MainWindowTest, OpenOfAFileThatCannotBeReadSaysWhyAndKeepsTheProgramAndItsName)
{
    WriteFile(File("casa.qirp"), ValidProgram);
    nextFile = File("casa.qirp");
    Command(wxID_OPEN);
    List(ListKind::Buttons).AppendRow();  // an unsaved change, dropped only by a good open
    // Taken after the row was appended, so the comparison below also notices if a failed open
    // drops that row.
    const ProgramLines before = Program().Lines(false);
    std::ofstream(File("enorme.qirp")).close();
    // Grows the empty file to the smallest size over the limit, without the test having to write
    // that many bytes.
    std::filesystem::resize_file(File("enorme.qirp"), MaxProgramFileBytes + 1);

    const std::pair<const char*, std::string_view> cases[] = {
        {"missing.qirp", ReadFileErrorText},
        {"enorme.qirp", FileTooLargeText},
    };
    for (const auto& [name, message] : cases) {
        ClearShown();
        nextFile = File(name);
        Command(wxID_OPEN);
        ASSERT_FALSE(Shown().empty()) << name;
        // The error is the last box and not the only one: the program is modified, so the question
        // about dropping changes comes first and gets the fixture's default Yes.
        EXPECT_EQ(Shown().back(), wxString::FromUTF8(std::string(message))) << name;
        EXPECT_EQ(Program().Lines(false), before) << name;
        // The flag must survive the first failure for the second case to start from the same
        // state.
        EXPECT_TRUE(Program().IsModified()) << name;
        EXPECT_EQ(frame->FileName(), wxString::FromUTF8(File("casa.qirp").string())) << name;
        EXPECT_EQ(frame->GetTitle(), "Tramelo - casa.qirp") << name;
    }
}

TEST_F(MainWindowTest, CancellingAFileDialogChangesNothing)
{
    WriteFile(File("casa.qirp"), ValidProgram);
    nextFile = File("casa.qirp");
    Command(wxID_OPEN);
    // Sets the flag without touching a list. Open then asks its question, gets Yes and goes on to
    // the file dialog, which is where this test wants to cancel.
    Program().SetModified(true);
    // An empty nextFile makes Answer return wxID_CANCEL for each file dialog that follows.
    nextFile.clear();
    for (int command : {int(wxID_OPEN), int(MainWindow::MergeId), int(wxID_SAVEAS)})
        Command(command);
    // One dialog from the open that succeeded and three that were cancelled.
    EXPECT_EQ(askedFiles.size(), 4u);
    EXPECT_EQ(Rows(ListKind::Buttons), 1);
    EXPECT_TRUE(Program().IsModified());
    EXPECT_EQ(frame->GetTitle(), "Tramelo - casa.qirp");
}

TEST_F(MainWindowTest, TheQuestionBeforeDroppingChangesLetsOnlyYesGoOn)
{
    WriteFile(File("casa.qirp"), ValidProgram);
    nextFile = File("casa.qirp");
    Command(wxID_OPEN);
    List(ListKind::Buttons).AppendRow();
    ASSERT_TRUE(Program().IsModified());
    ClearShown();

    // No: New, Open and Read from the controller stop at the question.
    discardAnswer = wxID_NO;
    for (int command : {int(wxID_NEW), int(wxID_OPEN), int(MainWindow::ReadControllerId)})
        Command(command);
    // Dialogs also records file dialogs, so three means one question for each command and nothing
    // after it.
    ASSERT_EQ(boxes.Dialogs().size(), 3u);
    for (const RecordedDialog& asked : boxes.Dialogs()) {
        EXPECT_EQ(asked.title, "ATENCION");
        EXPECT_EQ(asked.message, DiscardQuestion);
    }
    EXPECT_EQ(askedFiles.size(), 1u);  // Open never got to its file dialog
    EXPECT_EQ(Rows(ListKind::Buttons), 2);
    EXPECT_TRUE(Program().IsModified());

    // Closing the window is refused too, and the changes stay.
    EXPECT_FALSE(frame->Close());
    // If the close had gone through, the pending destruction would run here, before the frame is
    // looked at.
    YieldToUi();
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(Rows(ListKind::Buttons), 2);

    // Yes: New empties the program and forgets the file.
    discardAnswer = wxID_YES;
    // Drops the questions recorded so far, so that the count below is New's own.
    ClearShown();
    Command(wxID_NEW);
    EXPECT_EQ(boxes.Dialogs().size(), 1u);
    EXPECT_EQ(Rows(ListKind::Buttons), 0);
    EXPECT_FALSE(Program().IsModified());
    EXPECT_TRUE(frame->FileName().empty());
    EXPECT_EQ(frame->GetTitle(), "Tramelo");  // no dash left hanging
}

TEST_F(MainWindowTest, TheQuestionUsesAQuestionBoxWithNoAsTheDefault)
{
    List(ListKind::Buttons).AppendRow();
    // The three flags start false, so the test also fails when no message window appears at all.
    bool yesNo = false;
    bool noByDefault = false;
    bool questionIcon = false;
    // Replaces the fixture's Answer, so discardAnswer plays no part here. The responder runs while
    // the box is open, which is when its buttons and child windows can be examined.
    boxes.SetResponder([&](wxDialog& dialog) {
        if (auto* box = dynamic_cast<suite::MessageWindow*>(&dialog)) {
            yesNo = box->Buttons() == suite::MessageButtons::YesNo;
            noByDefault = box->GetDefaultItem() == box->FindWindow(wxID_NO);
            // Asked for and drawn: a theme without the picture would leave a bare box.
            bool drawn = false;
            for (const wxWindow* child : box->GetChildren())
                drawn = drawn || dynamic_cast<const wxStaticBitmap*>(child) != nullptr;
            questionIcon = box->Icon() == suite::MessageIcon::Question && drawn;
        }
        // No stops New, so the appended row must still be there at the end.
        return wxID_NO;
    });
    Command(wxID_NEW);
    EXPECT_TRUE(yesNo);
    EXPECT_TRUE(noByDefault);
    EXPECT_TRUE(questionIcon);
    EXPECT_EQ(Rows(ListKind::Buttons), 1);
}

TEST_F(MainWindowTest, WithoutChangesNothingIsAsked)
{
    Command(wxID_NEW);
    nextFile.clear();
    Command(wxID_OPEN);
    // The cancelled file dialog is recorded here as well, so the test looks at the titles and not
    // at the number of dialogs.
    for (const RecordedDialog& asked : boxes.Dialogs())
        EXPECT_NE(asked.title, "ATENCION");
    EXPECT_EQ(askedFiles.size(), 1u);
}

TEST_F(MainWindowTest, ExitClosesTheFrameAfterYes)
{
    List(ListKind::Buttons).AppendRow();
    discardAnswer = wxID_YES;
    Command(wxID_EXIT);
    // wxWidgets deletes a closed top-level window later, from the event loop. After Command it may
    // still wait in wxPendingDelete or already be gone from wxTopLevelWindows. Both checks only
    // compare the pointer, so they work on a deleted frame too.
    EXPECT_TRUE(wxPendingDelete.Member(frame) || !wxTopLevelWindows.Member(frame));
    // TearDown calls Destroy on a frame that is not null, so the pointer must not outlive the
    // window.
    frame = nullptr;  // destroyed by the command
}

TEST_F(MainWindowTest, SaveOfANewProgramAsksOnceAndNamesTheFileInTheTitle)
{
    // Load fills the lists without giving the program a file name, which is why Save has to ask
    // for one.
    Program().Load(ValidProgram);
    nextFile = File("nuevo.qirp");
    Command(wxID_SAVE);

    ASSERT_EQ(askedFiles.size(), 1u);
    EXPECT_TRUE(askedFiles[0].forSaving);
    EXPECT_TRUE(askedFiles[0].promptsOverwrite);
    EXPECT_EQ(askedFiles[0].title, "Seleccione el archivo");
    EXPECT_EQ(askedFiles[0].wildcard, "Programas IR (*.qirp)|*.qirp");
    EXPECT_EQ(Lines(ReadBytes(File("nuevo.qirp"))), Program().Lines(false));
    EXPECT_FALSE(Program().IsModified());
    EXPECT_EQ(frame->GetTitle(), "Tramelo - nuevo.qirp") << "Guardar no longer asks";

    // With a file name Save writes without asking.
    List(ListKind::Buttons).AppendRow();
    // Row 1 is the appended row, after the one button of ValidProgram. Its cells are filled in so
    // that the save finds nothing to refuse.
    Grid(ListKind::Buttons)->SetCellValue(1, 1, "2");
    Grid(ListKind::Buttons)->SetCellValue(1, 2, "RETENIDO");
    Grid(ListKind::Buttons)->SetCellValue(1, 3, "2");
    Command(wxID_SAVE);
    EXPECT_EQ(askedFiles.size(), 1u);
    EXPECT_EQ(Lines(ReadBytes(File("nuevo.qirp"))), Program().Lines(false));
    EXPECT_FALSE(Program().IsModified());
}

TEST_F(MainWindowTest, SaveAsAlwaysAsksAndRefreshesTheTitle)
{
    WriteFile(File("casa.qirp"), ValidProgram);
    nextFile = File("casa.qirp");
    Command(wxID_OPEN);
    List(ListKind::Buttons).AppendRow();
    Grid(ListKind::Buttons)->SetCellValue(1, 1, "9");
    Grid(ListKind::Buttons)->SetCellValue(1, 2, "PULSADO");
    Grid(ListKind::Buttons)->SetCellValue(1, 3, "2");

    nextFile = File("copia.qirp");
    Command(wxID_SAVEAS);
    // The first dialog came from Open, so the one Save As showed is askedFiles[1].
    EXPECT_EQ(askedFiles.size(), 2u);
    EXPECT_TRUE(askedFiles[1].promptsOverwrite);
    EXPECT_EQ(frame->GetTitle(), "Tramelo - copia.qirp");
    EXPECT_EQ(frame->FileName(), wxString::FromUTF8(File("copia.qirp").string()));
    EXPECT_FALSE(Program().IsModified());
    EXPECT_EQ(Lines(ReadBytes(File("copia.qirp"))), Program().Lines(false));
    EXPECT_EQ(Lines(ReadBytes(File("casa.qirp"))), ValidProgram);  // the old file is untouched
}

TEST_F(MainWindowTest, SavingStopsAtTheFirstBadCell)
{
    // The button line is good. The second line has a G in its code, which is no hexadecimal digit,
    // so the check must stop in the NEC list.
    Program().Load({"B1 1 2 3", "N3 00FF00FG R 2"});
    for (int command : {int(wxID_SAVE), int(wxID_SAVEAS)}) {
        ClearShown();
        Command(command);
        // File dialogs are counted here too, so a single entry shows that the cells are checked
        // before any file name is asked for.
        ASSERT_EQ(boxes.Dialogs().size(), 1u);
        EXPECT_EQ(boxes.Dialogs()[0].title, "Tramelo");  // the error box
        EXPECT_TRUE(boxes.Dialogs()[0].message.StartsWith("Error de sintaxis:\n"));
    }
    EXPECT_TRUE(askedFiles.empty());
    // The cursor is left on the bad cell: column 2 holds the code.
    EXPECT_EQ(Grid(ListKind::NecCommands)->GetGridCursorCol(), 2);
}

TEST_F(MainWindowTest, ABadCellFarDownIsScrolledIntoViewAndNamedWithItsListAndRow)
{
    frame->SetSize(1100, 500);  // the last lists lie below the window's bottom edge
    YieldToUi();
    // Works on a copy, since ValidProgram is shared by the tests. Only the IP address is spoiled,
    // by commas in place of its dots, and Load takes it: the error comes up at the save.
    std::vector<std::string> lines = ValidProgram;
    for (std::string& line : lines)
        if (line == "R IP 192.168.1.20")
            line = "R IP 192,168,1,20";
    Program().Load(lines);
    Command(wxID_SAVE);

    ASSERT_EQ(Shown().size(), 1u);
    // The '\0' turns off wxSplit's escape character, so a backslash in the message would not join
    // two lines.
    const wxArrayString said = wxSplit(Shown()[0], '\n', '\0');
    ASSERT_GE(said.size(), 3u);
    EXPECT_EQ(said[0], "Error de sintaxis:");
    const wxGrid* grid = Grid(ListKind::RemoteParameters);
    // The row comes from the cursor that the save has placed. The check of the "IP" label below
    // proves that it is the spoiled row.
    const int row = grid->GetGridCursorRow();
    // The last line names the list and the row as a user counts it, from 1: grid row 0 would be
    // "fila 1".
    EXPECT_EQ(said.Last(), wxString::FromUTF8(DescribeList(ListKind::RemoteParameters).title) +
                               wxString::Format(", fila %d", row + 1));
    EXPECT_EQ(Cell(ListKind::RemoteParameters, row, 0), "IP");
    // The current cell is inside the visible part of the list area.
    const wxRect cell = grid->CellToRect(row, grid->GetGridCursorCol());
    int x = 0;
    int y = 0;
    // CellToRect ignores scrolling. This call takes the grid's own scrolling into account, and
    // ClientToScreen then gives a position that can be compared with the screen rectangle of the
    // list area.
    grid->CalcScrolledPosition(cell.x, cell.y, &x, &y);
    const wxRect onScreen(grid->GetGridWindow()->ClientToScreen(wxPoint(x, y)), cell.GetSize());
    EXPECT_TRUE(frame->ListArea()->GetScreenRect().Contains(onScreen))
        << onScreen.y << " not within " << frame->ListArea()->GetScreenRect().y << ".."
        << frame->ListArea()->GetScreenRect().GetBottom();
}

TEST_F(MainWindowTest, AFileThatCannotBeWrittenIsReportedAndStaysModified)
{
    Program().Load(ValidProgram);
    // This folder is never created, so the file cannot be opened for writing.
    nextFile = folder / "no-such-folder" / "x.qirp";
    Command(wxID_SAVEAS);
    EXPECT_EQ(Shown().back(), "Error escribiendo el archivo");
    EXPECT_TRUE(Program().IsModified());
    EXPECT_EQ(frame->FileName(), wxString::FromUTF8(nextFile.string()));  // the new name stays
}

TEST_F(MainWindowTest, MergeAddsTheFilesCommandsWithoutAskingAndMarksTheProgramChanged)
{
    WriteFile(File("casa.qirp"), ValidProgram);
    nextFile = File("casa.qirp");
    Command(wxID_OPEN);
    List(ListKind::Buttons).AppendRow();  // unsaved changes: Merge still asks nothing
    // One line for each case: N3 and S8 are commands and come in, B7 and A13 stay out. N3 repeats
    // a number the program already has and still gets a row of its own.
    WriteFile(File("otro.qirp"),
              {"B7 0 1", "N3 20DF10EF N 1", "QNL3|Radio", "S8 VOL+", "A13 00FF00FE"});
    ClearShown();
    nextFile = File("otro.qirp");
    Command(MainWindow::MergeId);

    // Shown leaves out file dialogs, so empty means neither a question nor an error.
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Rows(ListKind::NecCommands), 2);  // two rows numbered 3
    // The merged label belongs to the new row, although the row above it has the same number 3.
    EXPECT_EQ(Cell(ListKind::NecCommands, 1, 0), "Radio");
    EXPECT_EQ(Rows(ListKind::SerialCommands), 2);
    // The opened button and the appended one; B7 would have made three.
    EXPECT_EQ(Rows(ListKind::Buttons), 2);    // buttons are not merged
    EXPECT_EQ(Rows(ListKind::IrAliases), 1);  // nor aliases
    EXPECT_TRUE(Program().IsModified());
    EXPECT_EQ(frame->GetTitle(), "Tramelo - casa.qirp");

    nextFile = File("missing.qirp");
    Command(MainWindow::MergeId);
    EXPECT_EQ(Shown().back(), "Error leyendo el archivo");
    EXPECT_EQ(Rows(ListKind::NecCommands), 2);
}

TEST_F(MainWindowTest, AMergeThatAddsNothingLeavesTheProgramUnmodified)
{
    WriteFile(File("casa.qirp"), ValidProgram);
    nextFile = File("casa.qirp");
    Command(wxID_OPEN);
    // Buttons, aliases and parameters are not merged: nothing of this file comes in.
    WriteFile(File("botones.qirp"), {"B7 0 1", "QBL7|Luz", "A13 00FF00FE", "R PIN 7"});
    ClearShown();
    nextFile = File("botones.qirp");
    Command(MainWindow::MergeId);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Program().Lines(false), ValidProgram);
    EXPECT_FALSE(Program().IsModified());
    // A merge that brings nothing in must not leave an empty undo step either.
    EXPECT_FALSE(frame->History().CanUndo());
    // With No, a question would refuse the close, so the true result below proves that none was
    // asked.
    discardAnswer = wxID_NO;
    EXPECT_TRUE(frame->Close());  // nothing to ask about
}

// A row left without its number would be saved as "S " and "QSL|", which no reader takes
// back: the save names the row and writes nothing.
TEST_F(MainWindowTest, ARowWithoutANumberIsNamedAndNothingIsSaved)
{
    WriteFile(File("casa.qirp"), ValidProgram);
    nextFile = File("casa.qirp");
    Command(wxID_OPEN);
    // Adds the row through the list's own button, as a user would, and leaves its number empty.
    PressButton(FindButton(&List(ListKind::SerialCommands), "Agregar"));
    ASSERT_EQ(Rows(ListKind::SerialCommands), 2);
    for (int command : {int(wxID_SAVE), int(wxID_SAVEAS)}) {
        ClearShown();
        Command(command);
        // Comparing the whole vector also proves that there was exactly one box. "fila 2" is grid
        // row 1.
        EXPECT_EQ(Shown(),
                  std::vector<wxString>{U("falta el número\nLISTA DE COMANDOS SERIAL, fila 2")});
    }
    EXPECT_TRUE(askedFiles.size() == 1u) << "only Abrir asked for a file";
    EXPECT_EQ(Lines(ReadBytes(File("casa.qirp"))), ValidProgram);
    EXPECT_EQ(Grid(ListKind::SerialCommands)->GetGridCursorRow(), 1);
    // Column 1 is the number's, so the user can type the missing value right away.
    EXPECT_EQ(Grid(ListKind::SerialCommands)->GetGridCursorCol(), 1);
}

TEST_F(MainWindowTest, AStartFileIsOpenedAndNamedInTheTitle)
{
    WriteFile(File("inicio.qirp"), ValidProgram);
    // A second frame beside the fixture's. The Program, Rows and Cell helpers still work on the
    // fixture's frame, so this one is read through its own pointer.
    MainWindow* started = MakeFrame(wxString::FromUTF8(File("inicio.qirp").string()));
    EXPECT_EQ(started->GetTitle(), "Tramelo - inicio.qirp");
    EXPECT_EQ(started->Program().List(ListKind::Buttons).Grid()->GetNumberRows(), 1);
    EXPECT_FALSE(started->Program().IsModified());
    started->Destroy();
    // MakeFrame made the second frame the application's top window. The fixture's frame takes that
    // place back before YieldToUi lets the destroyed one be deleted.
    wxTheApp->SetTopWindow(frame);
    YieldToUi();
}

TEST_F(MainWindowTest, AStartFileThatCannotBeReadIsToldAndLeavesAnUnnamedProgram)
{
    MainWindow* started = MakeFrame(wxString::FromUTF8(File("no_existe.qirp").string()));
    // The box may come after MakeFrame has returned, so the test waits for it.
    EXPECT_TRUE(WaitUntil([this] { return !Shown().empty(); }));
    EXPECT_EQ(Shown(), std::vector<wxString>{"Error leyendo el archivo"});
    EXPECT_EQ(started->GetTitle(), "Tramelo");
    EXPECT_TRUE(started->FileName().empty());
    started->Destroy();
    wxTheApp->SetTopWindow(frame);
    YieldToUi();
}

TEST_F(MainWindowTest, AStartFileNamedFromTheCurrentFolderIsSavedThereAfterADialogMovedIt)
{
    WriteFile(File("inicio.qirp"), ValidProgram);
    std::filesystem::create_directories(File("otra"));
    WriteFile(File("otra") / "otro.qirp", {"N3 20DF10EF N 1"});
    // Gives the bare name "inicio.qirp" below its meaning. TearDown puts the starting folder back.
    std::filesystem::current_path(folder);
    MainWindow* started = MakeFrame("inicio.qirp");
    EXPECT_EQ(started->GetTitle(), "Tramelo - inicio.qirp");
    nextFile = File("otra") / "otro.qirp";
    // Command sends its events to the fixture's frame, so the events for this one are built by
    // hand.
    wxCommandEvent merge(wxEVT_MENU, MainWindow::MergeId);
    started->ProcessWindowEvent(merge);  // the dialog makes "otra" the current folder
    wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
    started->ProcessWindowEvent(save);
    YieldToUi();

    // The merged line, with the carriage return that ends it, has reached the file in the first
    // folder.
    EXPECT_NE(ReadBytes(File("inicio.qirp")).find("N3 20DF10EF N 1\r"), std::string::npos);
    // A name resolved only at the save would have created the file here, in the folder of the
    // merged program.
    EXPECT_FALSE(std::filesystem::exists(File("otra") / "inicio.qirp"));
    EXPECT_FALSE(started->Program().IsModified());
    started->Destroy();
    wxTheApp->SetTopWindow(frame);
    YieldToUi();
}

TEST_F(MainWindowTest, AFrameWithoutAFileIsTitledTramelo)
{
    EXPECT_EQ(frame->GetTitle(), "Tramelo");
    EXPECT_TRUE(frame->FileName().empty());
}

TEST(CommandLine, OnlyExactlyOneArgumentNamesAProgramFile)
{
    struct Case {
        std::vector<const char*> arguments;
        const char* file;
    };
    // A single argument is taken as the file. None, two or three give an empty name, so extra
    // arguments do not open the first one.
    const Case cases[] = {
        {{}, ""},
        {{"casa.qirp"}, "casa.qirp"},
        {{"casa.qirp", "otro.qirp"}, ""},
        {{"a", "b", "c"}, ""},
    };
    for (const Case& c : cases) {
        wxArrayString arguments;
        for (const char* argument : c.arguments)
            arguments.Add(argument);
        // The four cases differ in their number of arguments, so that number tells which one
        // failed.
        EXPECT_EQ(CommandLineProgramFile(arguments), c.file) << c.arguments.size();
    }
}

}  // namespace tramelo
