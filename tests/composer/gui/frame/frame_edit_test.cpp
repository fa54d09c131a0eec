// Undo and redo, rows copied and pasted through the clipboard, and finding a text, all with
// real keys on the test display.

#include "composer/gui/find_dialog.h"
#include "tests/composer/gui/frame/frame_fixture.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace tramelo {

namespace {

/// Presses a key with its modifiers through the X server and lets the window take it.
void PressKey(int key, int modifiers = wxMOD_NONE)
{
    // The simulator posts real key events to the X server, so whatever window has the focus gets
    // them. Each test therefore has to give its grid or dialog the focus before pressing a key.
    wxUIActionSimulator keyboard;
    keyboard.Char(key, modifiers);
    // The event comes back from the X server at a time of its own, so one yield could run before
    // it arrives. Ten rounds of a 10 ms sleep and a yield give it about 100 ms to be taken and
    // handled.
    for (int i = 0; i < 10; ++i) {
        wxMilliSleep(10);
        YieldToUi();
    }
}

// Each test starts from casa.qirp opened as a file, so the frame has a file name, a clear modified
// flag and nothing to undo. The tests rely on this when they count Ctrl+Z presses back to an
// unmodified program.
class FrameEditTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        WriteFile(File("casa.qirp"), ValidProgram);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a frame
        // without its program.
        ASSERT_TRUE(frame->OpenProgramFile(wxString::FromUTF8(File("casa.qirp").string())));
        YieldToUi();
    }

    void TearDown() override
    {
        // The frame is null after the test that closes it with Ctrl+Q, and then there are no grids
        // left to close editors in.
        if (frame)
            Program().CloseEditors();  // an editor left open must not outlive its grid
        MainWindowTest::TearDown();
    }

    /// Clicks a text cell so that its list has the keyboard focus. The cell is not the
    /// current one first: a click on the current cell would open its editor.
    void FocusCell(ListKind kind, int row, int col)
    {
        wxGrid* grid = Grid(kind);
        // Parks the cursor in another column of the same row: for column 0 it goes to column 1,
        // for any other column to column 0.
        grid->SetGridCursor(row, col == 0 ? 1 : 0);
        YieldToUi();
        // Tests run side by side on one X server without a window manager: another test's
        // window may take the focus just then, so the click is tried again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            frame->Raise();
            ClickGridCell(grid, row, col);
            // wxGrid draws its cells in an inner window, so the focus may be on that window or on
            // the grid itself. Either one counts.
            if (HasFocus(grid->GetGridWindow()) || HasFocus(grid))
                break;
            // The click may have moved the cursor to the cell even though the focus went
            // elsewhere. Without parking it again, the next click would fall on the current cell
            // and open its editor.
            grid->SetGridCursor(row, col == 0 ? 1 : 0);
            YieldToUi();
        }
        // A failed assertion here leaves only this helper. The test that called it goes on, with
        // the failure recorded.
        ASSERT_TRUE(HasFocus(grid->GetGridWindow()) || HasFocus(grid));
        ASSERT_FALSE(grid->IsCellEditControlEnabled());
    }

    wxString Status() const { return frame->GetStatusBar()->GetStatusText(0); }

    /// Whether the menu item is enabled once the window has caught up with its state.
    bool Enabled(int id)
    {
        // The yield handles events still queued, and the idle pass then lets wxWidgets send its
        // update-UI events. The order matters: an idle pass before the last key was handled would
        // leave the item in its earlier state.
        YieldToUi();
        wxTheApp->ProcessIdle();
        return frame->GetMenuBar()->IsEnabled(id);
    }

    /// Whether the cell shows inside the visible part of the list area.
    bool InView(ListKind kind, int row, int col)
    {
        wxGrid* grid = Grid(kind);
        // CellToRect answers in the grid's unscrolled coordinates. They are turned into positions
        // in the cell window and then on the screen, where they can be compared with the list
        // area.
        const wxRect cell = grid->CellToRect(row, col);
        const wxPoint shown = grid->CalcScrolledPosition(cell.GetPosition());
        const wxRect onScreen(grid->GetGridWindow()->ClientToScreen(shown), cell.GetSize());
        // The whole cell must lie inside the area; one that is partly cut off does not count as in
        // view.
        return frame->ListArea()->GetScreenRect().Contains(onScreen);
    }
};

}  // namespace

TEST_F(FrameEditTest, TheEditMenuComesBetweenArchivoAndAyudaWithItsKeys)
{
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 3u);
    EXPECT_EQ(bar->GetMenuLabel(0), U("A&rchivo"));
    EXPECT_EQ(bar->GetMenuLabel(1), U("&Edición"));
    EXPECT_EQ(bar->GetMenuLabel(2), U("A&yuda")) << "help comes last";
    struct Entry {
        int id;
        const char* label;
        int flags;
        int key;
    };
    // The entries stand in menu order, since the loop below compares them with the items by
    // position. Separators have entries too, to keep the positions in step.
    const Entry entries[] = {
        {MainWindow::UndoId, "&Deshacer", wxACCEL_CTRL, 'Z'},
        {MainWindow::RedoId, "&Rehacer", wxACCEL_CTRL, 'Y'},
        {wxID_SEPARATOR, "", 0, 0},
        {MainWindow::CopyRowsId, "&Copiar filas", wxACCEL_CTRL, 'C'},
        {MainWindow::PasteRowsId, "&Pegar filas", wxACCEL_CTRL, 'V'},
        {wxID_SEPARATOR, "", 0, 0},
        {MainWindow::FindId, "&Buscar...", wxACCEL_CTRL, 'F'},
        {MainWindow::FindNextId, "Buscar &siguiente", wxACCEL_NORMAL, WXK_F3},
    };
    wxMenu* menu = bar->GetMenu(1);
    // Fatal, because with fewer items the loop would ask for positions the menu does not have.
    ASSERT_EQ(menu->GetMenuItemCount(), std::size(entries));
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        wxMenuItem* item = menu->FindItemByPosition(i);
        SCOPED_TRACE(entries[i].label);
        if (entries[i].id == wxID_SEPARATOR) {
            EXPECT_TRUE(item->IsSeparator());
            continue;
        }
        EXPECT_EQ(item->GetId(), entries[i].id);
        // The item's label carries its shortcut after a tab, so only the part before it is
        // compared. The & of the mnemonic stays in.
        EXPECT_EQ(item->GetItemLabel().BeforeFirst('\t'), U(entries[i].label));
        EXPECT_FALSE(item->GetHelp().empty());
        // GetAccel returns a new object that the caller owns, or null for an item without a
        // shortcut.
        std::unique_ptr<wxAcceleratorEntry> accelerator(item->GetAccel());
        ASSERT_NE(accelerator, nullptr);
        EXPECT_EQ(accelerator->GetFlags(), entries[i].flags);
        EXPECT_EQ(accelerator->GetKeyCode(), entries[i].key);
    }
}

TEST_F(FrameEditTest, CtrlZAndCtrlYTakeACellEditBackAndForthWithTheModifiedFlag)
{
    TypeOnKeyboard(Grid(ListKind::Buttons), 0, 0, "Nuevo");
    ASSERT_EQ(Cell(ListKind::Buttons, 0, 0), "Nuevo");
    ASSERT_TRUE(Program().IsModified());

    PressKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(Cell(ListKind::Buttons, 0, 0), "Power");
    EXPECT_FALSE(Program().IsModified()) << "back to the file as opened";

    PressKey('Y', wxMOD_CONTROL);
    EXPECT_EQ(Cell(ListKind::Buttons, 0, 0), "Nuevo");
    EXPECT_TRUE(Program().IsModified());

    // Ctrl+Shift+Z is a second key for redo: the first press goes back to "Power", the second
    // brings "Nuevo" again.
    PressKey('Z', wxMOD_CONTROL);
    PressKey('Z', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(Cell(ListKind::Buttons, 0, 0), "Nuevo");
    EXPECT_TRUE(Shown().empty());
}

TEST_F(FrameEditTest, EachListCommandIsOneStep)
{
    // Agregar, a typed number, Ordenar: three steps, taken back one key at a time.
    Click(FindButton(&List(ListKind::NecCommands), "Agregar"));
    ASSERT_EQ(Rows(ListKind::NecCommands), 2);
    TypeOnKeyboard(Grid(ListKind::NecCommands), 1, 1, "1");
    Click(FindButton(&List(ListKind::NecCommands), "Ordenar"));
    ASSERT_EQ(Cell(ListKind::NecCommands, 0, 1), "1");

    // The last click was on the Ordenar button, so the list gets the focus back before the keys
    // are sent.
    FocusCell(ListKind::NecCommands, 0, 0);
    PressKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(Cell(ListKind::NecCommands, 0, 1), "3") << "the sort taken back";
    EXPECT_EQ(Cell(ListKind::NecCommands, 1, 1), "1");
    PressKey('Z', wxMOD_CONTROL);
    // The second step back empties the typed number but leaves the added row; the third removes
    // the row itself.
    EXPECT_EQ(Cell(ListKind::NecCommands, 1, 1), "");
    PressKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(Rows(ListKind::NecCommands), 1);
    EXPECT_FALSE(Program().IsModified());
    PressKey('Z', wxMOD_CONTROL);  // nothing older than the opened file
    EXPECT_EQ(Rows(ListKind::NecCommands), 1);

    // Three redos for the three steps. The extra Ctrl+Z above, which had nothing to undo, must not
    // count as a fourth.
    PressKey('Y', wxMOD_CONTROL);
    PressKey('Y', wxMOD_CONTROL);
    PressKey('Y', wxMOD_CONTROL);
    EXPECT_EQ(Rows(ListKind::NecCommands), 2);
    EXPECT_EQ(Cell(ListKind::NecCommands, 0, 1), "1");
}

TEST_F(FrameEditTest, CtrlZWhileTypingTakesBackWhatIsTyped)
{
    // Leaves the editor open with the text not yet committed. Ctrl+Z then closes the editor and
    // drops the text, so the program never counts as modified.
    StartTypingInCell(Grid(ListKind::SerialCommands), 0, 2, "PWR OFF");
    ASSERT_TRUE(Grid(ListKind::SerialCommands)->IsCellEditControlEnabled());
    PressKey('Z', wxMOD_CONTROL);
    EXPECT_FALSE(Grid(ListKind::SerialCommands)->IsCellEditControlEnabled());
    EXPECT_EQ(Cell(ListKind::SerialCommands, 0, 2), "PWR ON");
    EXPECT_FALSE(Program().IsModified());
}

TEST_F(FrameEditTest, NewAndOpenForgetTheHistory)
{
    TypeOnKeyboard(Grid(ListKind::Buttons), 0, 0, "Nuevo");
    Command(wxID_NEW);  // the question is answered Yes
    ASSERT_EQ(Rows(ListKind::Buttons), 0);
    Grid(ListKind::Buttons)->SetFocus();
    // If the old history were kept, this would bring back the button rows that the new program
    // replaced.
    PressKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(Rows(ListKind::Buttons), 0);
    EXPECT_FALSE(Program().IsModified());
}

TEST_F(FrameEditTest, MezclarIsOneStepAcrossTheListsItChanged)
{
    // Two rows for two different lists, each followed by its label line. After the merge both
    // lists have two rows, and a single Ctrl+Z has to take back both.
    WriteFile(File("otro.qirp"), {"N9 11111111 N 1", "QNL9|Radio", "S9 VOL+", "QSL9|Ampli"});
    nextFile = File("otro.qirp");
    Command(MainWindow::MergeId);
    ASSERT_EQ(Rows(ListKind::NecCommands), 2);
    ASSERT_EQ(Rows(ListKind::SerialCommands), 2);
    Grid(ListKind::Buttons)->SetFocus();
    YieldToUi();
    PressKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(Rows(ListKind::NecCommands), 1);
    EXPECT_EQ(Rows(ListKind::SerialCommands), 1);
    EXPECT_FALSE(Program().IsModified());
    PressKey('Y', wxMOD_CONTROL);
    EXPECT_EQ(Cell(ListKind::SerialCommands, 1, 0), "Ampli");
    EXPECT_TRUE(Program().IsModified());
}

TEST_F(FrameEditTest, CopiedRowsPasteIntoTheirListAsOneStep)
{
    SelectGridRow(Grid(ListKind::Buttons), 0);
    Grid(ListKind::Buttons)->SetFocus();
    YieldToUi();
    PressKey('C', wxMOD_CONTROL);
    // A copied row becomes the same lines a program file holds: the element first, then its label.
    // That is why lines from a text editor can be pasted as rows.
    EXPECT_EQ(ClipboardText(), "B1 1 2 3\nQBL1|Power\n");

    // Lines from a text editor, pasted into the button list after its selected row.
    PutOnClipboard("B9 0 4 5\r\nQBL9|Luz\r\nB1 1 2 3\r\n");
    PressKey('V', wxMOD_CONTROL);
    // The three lines make two rows, as QBL9 only names the B9 row. With the row already there
    // that is three, and the CRLF line ends leave no trace in the cells.
    ASSERT_EQ(Rows(ListKind::Buttons), 3);
    EXPECT_EQ(Cell(ListKind::Buttons, 1, 0), "Luz");
    EXPECT_EQ(Cell(ListKind::Buttons, 1, 1), "9");
    EXPECT_EQ(Cell(ListKind::Buttons, 2, 1), "1") << "numbers may repeat; nothing renumbered";
    EXPECT_EQ(Grid(ListKind::Buttons)->GetSelectedRows().size(), 2u);
    EXPECT_TRUE(Program().IsModified());
    EXPECT_TRUE(Shown().empty());

    PressKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(Rows(ListKind::Buttons), 1);
    EXPECT_FALSE(Program().IsModified());
}

// The list with the focus is the target, and each line is judged on its own: M7 comes in although
// B9 before it was refused. A refused line is not sent to the list it would fit either.
TEST_F(FrameEditTest, LinesOfAnotherListAreRefusedWithTheUsualMessage)
{
    FocusCell(ListKind::Macros, 0, 0);
    PutOnClipboard("B9 0 4 5\nM7 N3\n");
    PressKey('V', wxMOD_CONTROL);
    EXPECT_EQ(Rows(ListKind::Macros), 2);
    EXPECT_EQ(Cell(ListKind::Macros, 1, 1), "7");
    EXPECT_EQ(Rows(ListKind::Buttons), 1);
    EXPECT_EQ(Shown(), std::vector<wxString>{"Error de sintaxis: B9 0 4 5"});
}

// Rows pasted are held to what typing is: a control character in a line keeps its row out,
// named in the box; the other rows come in.
TEST_F(FrameEditTest, PastedRowsWithAControlCharacterAreRefusedByName)
{
    FocusCell(ListKind::SerialCommands, 0, 0);
    PutOnClipboard("S7 MUTE\tON\nQSL7|Ampli\nS8 VOL 0\n");
    PressKey('V', wxMOD_CONTROL);
    // The row from the file plus S8. The label line of the refused S7 goes with its row and adds
    // no message of its own.
    ASSERT_EQ(Rows(ListKind::SerialCommands), 2);
    EXPECT_EQ(Cell(ListKind::SerialCommands, 1, 2), "VOL 0");
    EXPECT_EQ(Shown(),
              std::vector<wxString>{U("Error de sintaxis:\ncaracter no permitido: tabulador")});
}

// A file may carry a control character inside a line (a tab, an escape): Guardar refuses it
// as any other bad cell, so it is not saved again.
TEST_F(FrameEditTest, SavingRefusesACellWithAControlCharacterFromAFile)
{
    WriteFile(File("tab.qirp"), {"S4 PWR\tON", "QSL4|Proyector"});
    ASSERT_TRUE(frame->OpenProgramFile(wxString::FromUTF8(File("tab.qirp").string())));
    // Only what saving shows is to be compared, not anything shown while the file was opened.
    ClearShown();
    Command(wxID_SAVE);
    EXPECT_EQ(Shown(), std::vector<wxString>{U("Error de sintaxis:\ncaracter no permitido: "
                                               "tabulador\nLISTA DE COMANDOS SERIAL, fila 1")});
    // The bytes on disk are as before, tab included: the check comes before the file is written,
    // so a refused save does not damage it.
    EXPECT_EQ(ReadBytes(File("tab.qirp")), "S4 PWR\tON\rQSL4|Proyector\r\r");
}

TEST_F(FrameEditTest, RowsOfAnotherListAreRefusedInOneBox)
{
    FocusCell(ListKind::Macros, 0, 0);
    PutOnClipboard("B9 0 4 5\nQBL9|Luz\nB8 0 4 5\nQBL8|Sala\n");
    PressKey('V', wxMOD_CONTROL);
    EXPECT_EQ(Rows(ListKind::Macros), 1);
    // Label lines are refused like the others here, so four lines give four messages, joined in
    // one box rather than shown one after another.
    EXPECT_EQ(Shown(), std::vector<wxString>{"Error de sintaxis: B9 0 4 5\n"
                                             "Error de sintaxis: QBL9|Luz\n"
                                             "Error de sintaxis: B8 0 4 5\n"
                                             "Error de sintaxis: QBL8|Sala"});
}

TEST_F(FrameEditTest, ACellsTextCopiedWithCtrlCPastesIntoAnotherCell)
{
    // No whole row is selected, so Ctrl+C takes the text of the current cell instead of program
    // lines, and Ctrl+V puts it into a cell instead of adding a row.
    FocusCell(ListKind::Buttons, 0, 0);
    PressKey('C', wxMOD_CONTROL);
    ASSERT_EQ(ClipboardText(), "Power");
    FocusCell(ListKind::SerialCommands, 0, 0);
    PressKey('V', wxMOD_CONTROL);
    EXPECT_EQ(Cell(ListKind::SerialCommands, 0, 0), "Power");
    EXPECT_EQ(Rows(ListKind::SerialCommands), 1) << "no row pasted";
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(Program().IsModified());

    PressKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(Cell(ListKind::SerialCommands, 0, 0), "Proyector");
    EXPECT_FALSE(Program().IsModified());
}

TEST_F(FrameEditTest, EditCommandsAreGreyExactlyWhenTheyCannotAct)
{
    EXPECT_FALSE(Enabled(MainWindow::UndoId)) << "nothing done since the file was opened";
    EXPECT_FALSE(Enabled(MainWindow::RedoId));
    EXPECT_FALSE(Enabled(MainWindow::CopyRowsId)) << "no whole row selected";
    EXPECT_TRUE(Enabled(MainWindow::PasteRowsId));
    EXPECT_TRUE(Enabled(MainWindow::FindId));

    StartTypingInCell(Grid(ListKind::Buttons), 0, 0, "Luz");
    EXPECT_TRUE(Enabled(MainWindow::UndoId)) << "what is being typed can be taken back";
    // Enter commits the typed text, so from here Undo is enabled by a step in the history and no
    // longer by the open editor.
    PressKey(WXK_RETURN);
    EXPECT_TRUE(Enabled(MainWindow::UndoId));
    EXPECT_FALSE(Enabled(MainWindow::RedoId));

    PressKey('Z', wxMOD_CONTROL);
    EXPECT_FALSE(Enabled(MainWindow::UndoId));
    EXPECT_TRUE(Enabled(MainWindow::RedoId));
    PressKey('Y', wxMOD_CONTROL);
    EXPECT_EQ(Cell(ListKind::Buttons, 0, 0), "Luz");
    EXPECT_TRUE(Enabled(MainWindow::UndoId));
    EXPECT_FALSE(Enabled(MainWindow::RedoId));

    SelectGridRow(Grid(ListKind::Buttons), 0);
    Grid(ListKind::Buttons)->SetFocus();
    EXPECT_TRUE(Enabled(MainWindow::CopyRowsId));
    // Copy follows the list that has the focus, so the row selected in the button list does not
    // enable it here.
    FocusCell(ListKind::Macros, 0, 0);
    EXPECT_FALSE(Enabled(MainWindow::CopyRowsId)) << "the list worked in has no row selected";
}

TEST_F(FrameEditTest, CtrlKeysRunTheFileCommandsBesideTheirAltKeys)
{
    FocusCell(ListKind::Buttons, 0, 0);
    TypeOnKeyboard(Grid(ListKind::Buttons), 0, 0, "Luz");
    ASSERT_TRUE(Program().IsModified());
    PressKey('S', wxMOD_CONTROL);
    EXPECT_FALSE(Program().IsModified());
    EXPECT_NE(ReadBytes(File("casa.qirp")).find("QBL1|Luz"), std::string::npos);
    EXPECT_TRUE(askedFiles.empty()) << "the file has a name";

    nextFile.clear();
    PressKey('O', wxMOD_CONTROL);
    // The list of asked files was empty just before, so one entry means that this key asked for a
    // file.
    EXPECT_EQ(askedFiles.size(), 1u);

    PressKey('N', wxMOD_CONTROL);
    EXPECT_EQ(Rows(ListKind::Buttons), 0);
    EXPECT_EQ(frame->GetTitle(), "Tramelo");

    // The new row modifies the program, so that Ctrl+Q has something to ask about before it closes
    // the frame.
    List(ListKind::Buttons).AppendRow();
    ClearShown();
    frame->Raise();
    Grid(ListKind::Buttons)->SetFocus();
    YieldToUi();
    PressKey('Q', wxMOD_CONTROL);
    EXPECT_EQ(Shown(), std::vector<wxString>{DiscardQuestion});
    // wxWidgets deletes a closed top-level window later, in idle time. The frame may thus still be
    // waiting for deletion or be gone already, so both are accepted; only the pointer is compared,
    // never followed.
    EXPECT_TRUE(wxPendingDelete.Member(frame) || !wxTopLevelWindows.Member(frame));
    frame = nullptr;  // closed by the key
}

TEST_F(FrameEditTest, F1OpensTheHelpDocument)
{
    // No help document beside the test program: the box that names where it was looked for
    // shows that the key ran the command.
    FocusCell(ListKind::Buttons, 0, 0);
    PressKey(WXK_F1);
    // The box may come later than PressKey waits, so it is polled for. The assertion also guards
    // the access to the first message below.
    ASSERT_TRUE(WaitUntil([this] { return !Shown().empty(); }, 10000));
    EXPECT_TRUE(Shown()[0].Contains("Tramelo.pdf")) << Shown()[0];
}

TEST_F(FrameEditTest, CtrlCAndCtrlVInACellEditorEditItsText)
{
    wxGrid* grid = Grid(ListKind::SerialCommands);
    StartTypingInCell(grid, 0, 2, "VOL");
    wxGridCellEditor* cellEditor = grid->GetCellEditor(0, 2);
    auto* editor = dynamic_cast<wxTextCtrl*>(cellEditor->GetWindow());
    // GetCellEditor adds a reference that the caller must give back. The text control stays
    // usable, as the grid holds its own reference to the editor.
    cellEditor->DecRef();
    ASSERT_NE(editor, nullptr);
    editor->SetFocus();
    ASSERT_TRUE(HasFocus(editor));
    editor->SelectAll();
    PressKey('C', wxMOD_CONTROL);
    EXPECT_EQ(ClipboardText(), "VOL");
    // Clears the selection first. Pasting over the selected "VOL" would give "VOL" again, which
    // looks the same as no paste at all; at the end of the text it gives "VOLVOL".
    editor->SetInsertionPointEnd();
    PressKey('V', wxMOD_CONTROL);
    EXPECT_EQ(editor->GetValue(), "VOLVOL");
    EXPECT_EQ(Rows(ListKind::SerialCommands), 1) << "no row pasted";
    EXPECT_TRUE(Shown().empty());
}

TEST_F(FrameEditTest, CtrlFFindsTheCellInItsListAndF3GoesOn)
{
    FocusCell(ListKind::Buttons, 0, 0);
    PressKey('F', wxMOD_CONTROL);
    FindDialog* box = frame->FindBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(WaitUntil([box] { return box->IsShown(); }));
    ASSERT_TRUE(HasFocus(box->TextField()));
    wxUIActionSimulator keyboard;
    keyboard.Text("00ff00ff");
    PressKey(WXK_RETURN);
    // The search starts from the button list, where the focus was, and goes through the lists in
    // order. The program has two matches, the NEC code and then the alias, and the steps below go
    // round these two.
    EXPECT_EQ(frame->CurrentList(), &List(ListKind::NecCommands));
    EXPECT_EQ(Grid(ListKind::NecCommands)->GetGridCursorRow(), 0);
    EXPECT_EQ(Grid(ListKind::NecCommands)->GetGridCursorCol(), 2);
    EXPECT_TRUE(HasFocus(box->TextField())) << "the box keeps the keyboard";

    // A second Enter finds the next one, not a move of the grid's cursor.
    PressKey(WXK_RETURN);
    EXPECT_EQ(frame->CurrentList(), &List(ListKind::IrAliases)) << "the alias with that code";
    EXPECT_EQ(Grid(ListKind::IrAliases)->GetGridCursorCol(), 2);
    EXPECT_EQ(Grid(ListKind::NecCommands)->GetGridCursorRow(), 0);
    EXPECT_TRUE(InView(ListKind::IrAliases, 0, 2)) << "the list area scrolled to it";
    EXPECT_EQ(Status(), "");

    // Past the last match the search starts again from the top, and says so.
    PressKey(WXK_RETURN);
    EXPECT_EQ(frame->CurrentList(), &List(ListKind::NecCommands));
    EXPECT_EQ(Status(), U("Búsqueda reiniciada desde el principio"));
    // Shift+F3 goes back, round the start to the end.
    PressKey(WXK_F3, wxMOD_SHIFT);
    EXPECT_EQ(frame->CurrentList(), &List(ListKind::IrAliases));
    EXPECT_EQ(Status(), U("Búsqueda reiniciada desde el final"));
    // From the alias back to the NEC code is a plain step without a wrap, so the status bar must
    // lose the earlier note.
    PressKey(WXK_F3, wxMOD_SHIFT);
    EXPECT_EQ(frame->CurrentList(), &List(ListKind::NecCommands));
    EXPECT_EQ(Status(), "") << "the note was about the last find";

    // Starting again from either end is told only in the status bar. No box has come up so far, so
    // the one expected below is from the failed search alone.
    EXPECT_TRUE(Shown().empty());

    box->TextField()->SetValue("no existe");
    // F3 searches for what the field holds now, not for the text of the last find.
    PressKey(WXK_F3);
    EXPECT_EQ(Shown(), std::vector<wxString>{U("No se encontró \"no existe\" en el programa")});
}

}  // namespace tramelo
