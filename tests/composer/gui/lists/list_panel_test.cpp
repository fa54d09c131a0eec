// The list panel as a user meets it: its parts, the three buttons, clicks on button cells,
// editing, the modified flag and the raw codes that travel with their rows.

#include "tests/composer/gui/lists/program_frame_fixture.h"

#include "composer/gui/ansi_text.h"
#include "composer/gui/test_button_renderer.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dataobj.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace tramelo {

namespace {
// Drives the list panels inside a real program frame and checks what the grid shows, what would be
// saved and what counts as modified. Text lines go in through Load, become grid rows, are changed
// by simulated presses, clicks and typing, and come out again through ToLines or Lines, so a test
// can compare both ends. Tests that look for a change clear the modified flag after Load and
// before the step under test. Rows and columns are counted from 0, and the fixture records modal
// boxes, which lets a test assert that none appeared.
std::vector<wxString> ColumnTitles(wxGrid* grid)
{
    std::vector<wxString> titles;
    for (int col = 0; col < grid->GetNumberCols(); ++col)
        titles.push_back(grid->GetColLabelValue(col));
    return titles;
}
}  // namespace

TEST_F(ProgramFrameTest, EveryListShowsItsTitleColumnsButtonsAndColour)
{
    struct Expected {
        ListKind kind;
        const char* title;
        std::vector<const char*> columns;
        bool editButtons;
        wxColour colour;
    };
    const Expected lists[] = {
        {ListKind::Buttons,
         "LISTA DE BOTONES",
         {"Etiqueta", "Número", "          Tipo          ", "Macros", "Probar"},
         true,
         wxColour(233, 255, 230)},
        {ListKind::Macros,
         "LISTA DE MACROS",
         {"Etiqueta", "Número de macro", "Comandos", "Probar"},
         true,
         wxColour(255, 229, 255)},
        {ListKind::NecCommands,
         "LISTA DE COMANDOS INFRARROJOS NEC",
         {"Etiqueta", "Número de comando", "Código NEC", "Código repetición", "Cantidad de frames",
          "Aprender", "Probar"},
         true,
         wxColour(255, 255, 211)},
        {ListKind::RawCommands,
         "LISTA DE COMANDOS INFRARROJOS CRUDOS",
         {"Etiqueta", "Número de comando", "Aprender", "Probar"},
         true,
         wxColour(233, 233, 255)},
        {ListKind::SerialCommands,
         "LISTA DE COMANDOS SERIAL",
         {"Etiqueta", "Número de comando", "Comando", "Probar"},
         true,
         wxColour(221, 255, 255)},
        {ListKind::SerialSpeeds,
         "LISTA DE VELOCIDADES SERIAL",
         {"Port serie", "Velocidad", "Paridad"},
         false,
         wxColour(255, 255, 255)},
        {ListKind::IrAliases,
         "LISTA DE ALIAS INFRARROJOS",
         {"Etiqueta", "Número de alias", "Código NEC", "Aprender"},
         true,
         wxColour(255, 255, 143)},
        {ListKind::RemoteParameters,
         "LISTA DE PARÁMETROS REMOTOS",
         {"Parámetro", "Valor"},
         false,
         wxColour(255, 255, 255)},
    };
    // Stops the test before the loop indexes Lists() if the count differs. The table above must
    // have one entry per list, in the program's order.
    ASSERT_EQ(Program().Lists().size(), 8u);
    for (std::size_t i = 0; i < std::size(lists); ++i) {
        const Expected& expected = lists[i];
        SCOPED_TRACE(expected.title);
        ListPanel& list = List(expected.kind);
        EXPECT_EQ(Program().Lists()[i], &list);  // the fixed order of the program
        auto* title = dynamic_cast<wxStaticText*>(list.FindWindow(ListPanel::TitleId));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetLabel(), U(expected.title));
        std::vector<wxString> columns;
        for (const char* column : expected.columns)
            columns.push_back(U(column));
        EXPECT_EQ(ColumnTitles(list.Grid()), columns);
        EXPECT_EQ(FindButton(&list, "Agregar") != nullptr, expected.editButtons);
        EXPECT_EQ(FindButton(&list, "Eliminar") != nullptr, expected.editButtons);
        EXPECT_EQ(FindButton(&list, "Ordenar") != nullptr, expected.editButtons);
        EXPECT_EQ(list.Grid()->GetDefaultCellBackgroundColour(), expected.colour);
        EXPECT_EQ(list.Grid()->GetRowLabelSize(), 32);
        EXPECT_EQ(list.FindWindow(ListPanel::HelpBoxName) != nullptr,
                  expected.kind == ListKind::Macros);
    }
}

TEST_F(ProgramFrameTest, MacroHelpBoxListsTheStepLettersBesideTheGrid)
{
    auto* help =
        dynamic_cast<wxTextCtrl*>(List(ListKind::Macros).FindWindow(ListPanel::HelpBoxName));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->GetValue(),
              "N -> Infrarrojo NEC\nC -> Infrarojo Crudo\nS -> Comando Serial\n"
              "D -> Retardo de Tiempo\nI -> Redireccionamiento de Infrarojo\n"
              "P -> Redireccionamiento Serial");
    EXPECT_FALSE(help->IsEditable());
    EXPECT_GE(help->GetSize().x, 192);
    EXPECT_GE(help->GetSize().y, 88);
    EXPECT_GT(help->GetScreenPosition().x, Grid(ListKind::Macros)->GetScreenRect().GetRight());
}

TEST_F(ProgramFrameTest, FixedListsStartWithTheirRowsAndReadOnlyKeys)
{
    wxGrid* speeds = Grid(ListKind::SerialSpeeds);
    ASSERT_EQ(speeds->GetNumberRows(), 2);
    EXPECT_EQ(speeds->GetCellValue(0, 0), "1");
    EXPECT_EQ(speeds->GetCellValue(1, 0), "2");
    EXPECT_TRUE(speeds->IsReadOnly(0, 0));
    EXPECT_FALSE(speeds->IsReadOnly(0, 1));
    wxGrid* parameters = Grid(ListKind::RemoteParameters);
    ASSERT_EQ(parameters->GetNumberRows(), 12);
    EXPECT_EQ(parameters->GetCellValue(5, 0), "PORT");
    EXPECT_EQ(parameters->GetCellValue(5, 1), "9835");
    EXPECT_TRUE(parameters->IsReadOnly(11, 0));
    EXPECT_FALSE(Program().IsModified());  // the frame starts with nothing to save
}

TEST_F(ProgramFrameTest, TheAddButtonAppendsARowOnlyBelowARowThatHoldsSomething)
{
    wxGrid* grid = Grid(ListKind::SerialCommands);
    Press(ListKind::SerialCommands, "Agregar");
    EXPECT_EQ(grid->GetNumberRows(), 1);
    EXPECT_TRUE(List(ListKind::SerialCommands).IsModified());
    // The one row is still blank, so this press adds nothing, and it does so without a box, as the
    // last check shows. Once "Proyector" is in the row, the same press gives a second one.
    Press(ListKind::SerialCommands, "Agregar");
    EXPECT_EQ(grid->GetNumberRows(), 1);
    TypeIntoCell(grid, 0, 0, "Proyector");
    Press(ListKind::SerialCommands, "Agregar");
    EXPECT_EQ(grid->GetNumberRows(), 2);
    EXPECT_TRUE(boxes.Dialogs().empty());
}

TEST_F(ProgramFrameTest, TheDeleteButtonDeletesEverySelectedRowAsOneStepAndNothingForCells)
{
    Program().Load({"S1 a", "S2 b", "S3 c", "S4 d", "S5 e"});
    Program().SetModified(false);
    wxGrid* grid = Grid(ListKind::SerialCommands);
    List(ListKind::SerialCommands).ShowCell(0, 0);  // the list and its buttons in view
    YieldToUi();
    wxButton* erase = FindButton(&List(ListKind::SerialCommands), "Eliminar");

    grid->SetGridCursor(1, 2);
    // A block over columns 1 and 2 marks cells but not the whole row. The delete button acts on
    // whole rows, so all five stay and the flag remains clear.
    grid->SelectBlock(1, 1, 1, 2);
    Click(erase);
    EXPECT_EQ(grid->GetNumberRows(), 5);
    EXPECT_FALSE(Program().IsModified());

    // Three whole rows, picked by their labels with the pointer and Ctrl, as a user does.
    ClickRowLabel(grid, 1);
    ClickRowLabel(grid, 3, true);
    ClickRowLabel(grid, 4, true);
    // These are row indexes, not command numbers: 1, 3 and 4 are S2, S4 and S5, which leaves a and
    // c. Rows 3 and 4 are adjacent and row 1 is apart, so both a run and a gap are covered.
    ASSERT_EQ(List(ListKind::SerialCommands).SelectedRows(), (std::vector<std::size_t>{1, 3, 4}));
    Click(erase);
    auto commands = [grid] {
        std::vector<wxString> texts;
        for (int row = 0; row < grid->GetNumberRows(); ++row)
            texts.push_back(grid->GetCellValue(row, 2));
        return texts;
    };
    EXPECT_EQ(commands(), (std::vector<wxString>{"a", "c"}));
    EXPECT_TRUE(Program().IsModified());
    EXPECT_TRUE(List(ListKind::SerialCommands).SelectedRows().empty());

    // One step: one undo brings all three back, in their places.
    ASSERT_TRUE(Program().Undo());
    EXPECT_EQ(commands(), (std::vector<wxString>{"a", "b", "c", "d", "e"}));
    // Undo goes back to the state that was marked as unmodified above, so the flag clears with it.
    EXPECT_FALSE(Program().IsModified());
    EXPECT_TRUE(boxes.Dialogs().empty());
}

// A line break pasted into a cell would be saved as a second line and read back as another
// list's row: the cell refuses it with its message and keeps its text.
TEST_F(ProgramFrameTest, ALineBreakPastedIntoACellIsRefusedAndTheCellKeepsItsText)
{
    // S3 is the command and QSL3 its label, both belonging to one row. They must come out
    // unchanged at the end.
    Program().Load({"S3 PWR ON", "QSL3|Ampli"});
    Program().SetModified(false);
    wxGrid* grid = Grid(ListKind::SerialCommands);
    List(ListKind::SerialCommands).ShowCell(0, 2);
    YieldToUi();
    {
        // The block closes the clipboard again before the paste, since the text control has to
        // open it itself. The clipboard takes ownership of the data object, so it is not deleted
        // here.
        wxClipboardLocker clipboard;
        ASSERT_TRUE(!!clipboard);
        wxTheClipboard->SetData(new wxTextDataObject("MUTE ON\nVOL 0"));
    }
    StartTypingInCell(grid, 0, 2, "");
    wxGridCellEditor* cellEditor = grid->GetCellEditor(0, 2);
    auto* editor = dynamic_cast<wxTextCtrl*>(cellEditor->GetWindow());
    // GetCellEditor adds a reference that must be given back. The control fetched from it stays
    // valid because the grid keeps its own reference to the editor.
    cellEditor->DecRef();
    ASSERT_NE(editor, nullptr);
    editor->SetFocus();
    ASSERT_TRUE(HasFocus(editor));
    wxUIActionSimulator keyboard;
    keyboard.Char('V', wxMOD_CONTROL);
    // Simulated keys are handled by the event loop, not at the call. Waiting for the last part of
    // the pasted text makes sure that Return does not overtake the paste.
    ASSERT_TRUE(WaitUntil([editor] { return editor->GetValue().Contains("VOL 0"); }))
        << editor->GetValue();
    keyboard.Char(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([this] { return !boxes.Dialogs().empty(); }));

    EXPECT_EQ(
        boxes.Messages(),
        std::vector<wxString>{U("Error de sintaxis:\ncaracter no permitido: salto de línea")});
    EXPECT_EQ(grid->GetCellValue(0, 2), "PWR ON");
    EXPECT_EQ(List(ListKind::SerialCommands).ToLines(), (ProgramLines{"S3 PWR ON", "QSL3|Ampli"}));
    EXPECT_FALSE(Program().IsModified());
    // A refused edit must not leave an undo step, or the next undo would appear to do nothing.
    EXPECT_FALSE(Program().History().CanUndo());
}

TEST_F(ProgramFrameTest, TheSortButtonSortsByNumberValueAndDropsTrailingSpaces)
{
    // Sorted as text, 10 would come before 2; by value the order is 1, 2, 10.
    Program().Load({"S10 diez", "S2 dos", "S1 uno"});
    wxGrid* grid = Grid(ListKind::SerialCommands);
    Press(ListKind::SerialCommands, "Agregar");  // a row with no number sorts as 0
    TypeIntoCell(grid, 3, 0, "Sin numero   ");
    TypeIntoCell(grid, 0, 2, "diez  ");
    // The flag is cleared after the added row and the typing, so the last check sees just what
    // sorting does. Reordering rows and trimming spaces are expected to leave it clear.
    Program().SetModified(false);

    Press(ListKind::SerialCommands, "Ordenar");
    const std::vector<std::pair<wxString, wxString>> expected = {
        {"", ""}, {"1", "uno"}, {"2", "dos"}, {"10", "diez"}};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(grid->GetCellValue(row, 1), expected[std::size_t(row)].first) << row;
        EXPECT_EQ(grid->GetCellValue(row, 2), expected[std::size_t(row)].second) << row;
    }
    EXPECT_EQ(grid->GetCellValue(0, 0), "Sin numero");
    EXPECT_FALSE(Program().IsModified());
}

TEST_F(ProgramFrameTest, RawCodesStayWithTheirRowsThroughDeleteAddAndSort)
{
    // Each code is 1024 copies of its own letter, so a code that ended up at the wrong row shows
    // at once in the output lines.
    const std::string a(1024, 'A'), b(1024, 'B'), c(1024, 'C');
    Program().Load({"C7 " + c, "C3 " + a, "C5 " + b, "QCL5|Cinco"});
    wxGrid* grid = Grid(ListKind::RawCommands);
    ASSERT_EQ(grid->GetNumberRows(), 3);

    SelectGridRow(grid, 1);  // C3
    Press(ListKind::RawCommands, "Eliminar");
    // Deleting C3 leaves 7 and 5, and the added row becomes row 2, numbered 4 below. If it took
    // over the removed row's code, the output would hold A's instead of F's.
    Press(ListKind::RawCommands, "Agregar");
    TypeIntoCell(grid, 2, 1, "4");
    Press(ListKind::RawCommands, "Ordenar");

    const ProgramLines lines = List(ListKind::RawCommands).ToLines();
    // A row that was never given a code is written as 1024 F's, here with an empty label. C7 was
    // loaded without a QCL line and comes out labelled IRCRUDO7, while C5 keeps Cinco.
    const ProgramLines expected = {"C4 " + std::string(1024, 'F'),
                                   "QCL4|",
                                   "C5 " + b,
                                   "QCL5|Cinco",
                                   "C7 " + c,
                                   "QCL7|IRCRUDO7"};
    EXPECT_EQ(lines, expected);
}

namespace {
// Records the clicks that reach the actions where the controller plugs in.
class RecordingActions : public ListActions {
public:
    void TestRow(ListPanel& list, int row) override { tested.emplace_back(&list, row); }
    void LearnRow(ListPanel& list, int row) override { learnt.emplace_back(&list, row); }
    // The panel pointers are kept for comparison alone and are not followed. Entries stand in the
    // order of the clicks.
    std::vector<std::pair<ListPanel*, int>> learnt;
    std::vector<std::pair<ListPanel*, int>> tested;
};
}  // namespace

TEST_F(ProgramFrameTest, ClicksOnButtonCellsLearnOrTestWithoutMovingTheCurrentCell)
{
    RecordingActions actions;
    // The two panels show this separate model and report to the recorder instead of the program's
    // own actions. Both objects are locals that the panels refer to, so the panels have to be
    // destroyed before the test returns.
    ProgramModel model;
    auto* nec = new ListPanel(frame->ListArea(), model.List(ListKind::NecCommands), &actions);
    auto* alias = new ListPanel(frame->ListArea(), model.List(ListKind::IrAliases), &actions);
    // Each Prepend puts its panel first, so adding nec last leaves it on top with alias below it.
    // Scrolling to the origin then brings them into view for the pointer clicks.
    frame->ListArea()->GetSizer()->Prepend(alias);
    frame->ListArea()->GetSizer()->Prepend(nec);
    nec->Load({"N1 00FF00FF R 1", "N2 00FF00FE N 2"});
    alias->Load({"A12 00FF00FF"});
    frame->ListArea()->Layout();
    frame->ListArea()->Scroll(0, 0);
    YieldToUi();

    // The cursor starts on row 0 so that a click on row 1 which moved it would be noticed.
    nec->Grid()->SetGridCursor(0, 0);
    ClickGridCell(nec->Grid(), 1, 6);  // "Probar"
    ClickGridCell(nec->Grid(), 1, 5);  // "Aprender"
    using Clicks = std::vector<std::pair<ListPanel*, int>>;
    EXPECT_EQ(actions.tested, (Clicks{{nec, 1}}));
    EXPECT_EQ(actions.learnt, (Clicks{{nec, 1}}));
    EXPECT_EQ(nec->Grid()->GetGridCursorRow(), 0);
    EXPECT_EQ(nec->Grid()->GetGridCursorCol(), 0);
    EXPECT_FALSE(nec->Grid()->IsCellEditControlEnabled());

    // The alias list has no test column: its last column learns.
    ClickGridCell(alias->Grid(), 0, 3);
    EXPECT_EQ(actions.learnt, (Clicks{{nec, 1}, {alias, 0}}));
    EXPECT_EQ(actions.tested.size(), 1u);

    // A text cell is selected as usual.
    ClickGridCell(nec->Grid(), 1, 2);
    EXPECT_EQ(nec->Grid()->GetGridCursorRow(), 1);
    EXPECT_EQ(nec->Grid()->GetGridCursorCol(), 2);
    EXPECT_EQ(actions.tested.size(), 1u);
    // The panels go before the model they show.
    nec->Destroy();
    alias->Destroy();
    YieldToUi();
}

TEST_F(ProgramFrameTest, ButtonCellsAreDrawnAsButtonsAndCannotBeEdited)
{
    Program().Load({"N1 00FF00FF R 1"});
    wxGrid* grid = Grid(ListKind::NecCommands);
    for (int col : {5, 6}) {
        wxGridCellRenderer* renderer = grid->GetCellRenderer(0, col);
        EXPECT_NE(dynamic_cast<TestButtonRenderer*>(renderer), nullptr) << col;
        renderer->DecRef();
        EXPECT_TRUE(grid->IsReadOnly(0, col));
        EXPECT_EQ(grid->GetCellValue(0, col), "");
        int horizontal = 0, vertical = 0;
        grid->GetCellAlignment(0, col, &horizontal, &vertical);
        EXPECT_EQ(horizontal, wxALIGN_CENTRE);
        EXPECT_EQ(vertical, wxALIGN_CENTRE);
    }
    wxGridCellEditor* editor = grid->GetCellEditor(0, 3);
    EXPECT_NE(dynamic_cast<wxGridCellChoiceEditor*>(editor), nullptr);
    editor->DecRef();
}

TEST_F(ProgramFrameTest, ChoiceCellOffersOnlyItsValues)
{
    // The second number in the line is the type. RETENIDO is saved as 1, its position in the
    // choice list, so picking it turns "B1 0 2" into "B1 1 2".
    Program().Load({"B1 0 2"});
    wxGrid* grid = Grid(ListKind::Buttons);
    StartTypingInCell(grid, 0, 2, "RETENIDO");
    wxGridCellEditor* editor = grid->GetCellEditor(0, 2);
    auto* combo = dynamic_cast<wxComboBox*>(editor->GetWindow());
    editor->DecRef();
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 2u);
    EXPECT_EQ(combo->GetString(0), "PULSADO");
    EXPECT_EQ(combo->GetString(1), "RETENIDO");
    EXPECT_TRUE(combo->HasFlag(wxCB_READONLY));
    // Closing the edit control is what stores the choice in the cell, so it has to come before the
    // value is read.
    grid->DisableCellEditControl();
    EXPECT_EQ(grid->GetCellValue(0, 2), "RETENIDO");
    EXPECT_EQ(List(ListKind::Buttons).ToLines()[0], "B1 1 2");
}

TEST_F(ProgramFrameTest, AHugeCommandIsCutOnScreenAndKeptWholeInTheProgram)
{
    const std::string command(2 * 1024 * 1024, 'x');
    Program().Load({"S1 " + command});
    wxGrid* grid = Grid(ListKind::SerialCommands);
    // Refresh just marks the grid as needing paint; Update paints it at once, inside the test,
    // instead of in a later event.
    grid->Refresh();
    grid->Update();  // painting must not lay out megabytes of text
    EXPECT_LE(grid->GetColSize(2), 640);
    EXPECT_LT(grid->GetSize().x, 1000);
    // The cut affects the drawing and the column width. The cell value keeps all 2097152
    // characters, and the saved line is checked against the same text.
    EXPECT_EQ(grid->GetCellValue(0, 2).length(), command.size());
    EXPECT_EQ(Program().Lines(true)[0], "S1 " + command);
}

TEST_F(ProgramFrameTest, TypingOnTheKeyboardChangesTheCellAndMarksTheList)
{
    Program().Load({"S1 ON", "QSL1|Proyector"});
    Program().SetModified(false);
    frame->ListArea()->Scroll(0, 0);
    wxGrid* grid = Grid(ListKind::SerialCommands);
    TypeOnKeyboard(grid, 0, 2, "OFF 2");
    EXPECT_EQ(grid->GetCellValue(0, 2), "OFF 2");
    EXPECT_TRUE(List(ListKind::SerialCommands).IsModified());
    // Each list has a flag of its own, so an edit in one must not mark another.
    EXPECT_FALSE(List(ListKind::Buttons).IsModified());
    EXPECT_EQ(Program().Lines(true)[0], "S1 OFF 2");
}

TEST_F(ProgramFrameTest, AGridGrowsWithItsRowsUpToAHeightThenScrolls)
{
    wxGrid* grid = Grid(ListKind::SerialCommands);
    // Both heights are taken before the list has rows, so the checks below measure growth alone
    // and do not depend on the size of the header.
    const int emptyHeight = grid->GetSize().y;
    const int areaHeight = frame->ListArea()->GetVirtualSize().y;
    Program().Load({"S1 a", "S2 b", "S3 c"});
    EXPECT_EQ(grid->GetSize().y, emptyHeight + 3 * grid->GetDefaultRowSize());
    EXPECT_EQ(frame->ListArea()->GetVirtualSize().y, areaHeight + 3 * grid->GetDefaultRowSize());

    ProgramLines many;
    for (int i = 0; i < 500; ++i)
        many.push_back("S" + std::to_string(i) + " ON");
    Program().Load(many);
    // Load adds to what is there: 3 + 500 = 503, even though S1, S2 and S3 now occur twice. The
    // last row therefore has index 502.
    EXPECT_EQ(grid->GetNumberRows(), 503);
    EXPECT_LE(grid->GetSize().y, 500);
    grid->MakeCellVisible(502, 0);
    YieldToUi();
    EXPECT_TRUE(grid->IsVisible(502, 0));
}

TEST_F(ProgramFrameTest, ChangesMadeInTheModelShowInTheGrid)
{
    ListPanel& aliases = List(ListKind::IrAliases);
    aliases.Model().AddRow({"Sala", "4", ""});
    aliases.Model().SetCell(0, 2, "00FF00FF");
    // The model was changed directly, not through the grid, so the panel has to be told. One call
    // covers both the added row and the changed cell.
    aliases.ShowModelChanges();
    ASSERT_EQ(Grid(ListKind::IrAliases)->GetNumberRows(), 1);
    EXPECT_EQ(Cell(ListKind::IrAliases, 0, 2), "00FF00FF");
}

}  // namespace tramelo
