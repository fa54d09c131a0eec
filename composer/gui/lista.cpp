#include "composer/gui/lista.h"

#include "composer/gui/ansi_text.h"
#include "composer/gui/cell_text_renderer.h"
#include "composer/gui/list_grid_table.h"
#include "composer/gui/test_button_renderer.h"
#include "suite/gui/messages.h"
#include "suite/gui/utf8_text.h"

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <algorithm>

namespace {
// A list taller than this scrolls inside its own grid: a window cannot be made as tall as
// thousands of rows, and the frame stays usable with every list in view.
constexpr int MaxGridHeight = 480;
constexpr int RowLabelWidth = 32;
// A very long text (a whole serial command line) is cut at the column's edge rather than
// making the grid wider than any screen; its editor still holds all of it.
constexpr int MaxColumnWidth = 640;
constexpr std::size_t MeasuredCharacters = 200;
// Room around a cell's text, as the grid's own automatic sizing leaves.
constexpr int CellTextMargin = 12;

/// A button cell ("Probar", "Aprender"): drawn as a small button, centred, not editable.
wxGridCellAttr* ButtonCellAttr()
{
    auto* attr = new wxGridCellAttr;
    attr->SetRenderer(new TestButtonRenderer);
    attr->SetAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    attr->SetReadOnly();
    return attr;
}
}  // namespace

Lista::Lista(wxWindow* parent, ListModel& listModel, ListActions* listActions)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
              "panel"),
      model(listModel),
      actions(listActions)
{
    BuildPanel();
    Relayout();
}

Lista::~Lista() = default;

void Lista::BuildPanel()
{
    grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "grid");
    table = new ListGridTable(model);
    grid->SetTable(table, true, wxGrid::wxGridSelectCells);
    grid->SetDefaultRenderer(new CellTextRenderer);
    grid->SetDefaultCellOverflow(false);  // a long text is cut at its own cell's edge

    // Cells of one column behave alike in every row, so the column carries the editor and
    // renderer instead of each cell: appending a row costs nothing in the grid.
    const ListDescription& description = Description();
    const auto& columns = description.columns;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ColumnSpec& column = columns[i];
        auto* attr = column.kind == ColumnKind::Button ? ButtonCellAttr() : new wxGridCellAttr;
        if (column.kind == ColumnKind::Choice && column.ChoiceCount() > 0) {
            wxArrayString choices;
            for (const auto& choice : column.choices)
                choices.Add(AnsiToWx(choice));
            attr->SetEditor(new wxGridCellChoiceEditor(choices, false));
        }
        if (column.readOnly)
            attr->SetReadOnly();
        grid->SetColAttr(int(i), attr);
    }
    if (description.hasTestColumn)
        grid->SetColAttr(int(columns.size()), ButtonCellAttr());
    grid->SetRowLabelSize(RowLabelWidth);
    const ListColour colour = description.background;
    grid->SetDefaultCellBackgroundColour(wxColour(colour.red, colour.green, colour.blue));

    auto* title =
        new wxStaticText(this, TitleId, Title(), wxDefaultPosition, wxDefaultSize, 0, "staticText");

    auto* block = new wxBoxSizer(wxVERTICAL);
    block->Add(title, 0, wxLEFT | wxRIGHT, 20);
    block->Add(5, 5);
    block->Add(grid, 0, wxLEFT | wxRIGHT, 20);
    if (description.hasEditButtons) {
        block->Add(5, 5);
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        const std::pair<int, const char*> labels[] = {
            {AgregarId, "Agregar"}, {EliminarId, "Eliminar"}, {OrdenarId, "Ordenar"}};
        for (const auto& [id, label] : labels)
            buttons->Add(new wxButton(this, id, label, wxDefaultPosition, wxDefaultSize, 0,
                                      wxDefaultValidator, "button"),
                         0, wxRIGHT, 10);
        block->Add(buttons, 0, wxLEFT | wxRIGHT, 20);
    }

    auto* layout = new wxBoxSizer(wxHORIZONTAL);
    layout->Add(block, 0);
    if (!description.helpText.empty()) {
        const wxString help = wxString::FromUTF8(description.helpText);
        auto* helpBlock = new wxBoxSizer(wxVERTICAL);
        helpBlock->Add(
            new wxStaticText(this, TitleId, " ", wxDefaultPosition, wxDefaultSize, 0, "staticText"),
            0, wxLEFT | wxRIGHT, 20);
        helpBlock->Add(5, 5);
        auto* helpBox = new wxTextCtrl(this, wxID_ANY, help, wxDefaultPosition, wxSize(192, 88),
                                       wxTE_MULTILINE | wxTE_READONLY | wxTE_NO_VSCROLL,
                                       wxDefaultValidator, "text");
        // The box has no scroll bar: where the system font is larger than the box was drawn
        // for, it grows so that every line of the help stays readable.
        wxSize needed(0, 0);
        for (const wxString& line : wxSplit(help, '\n', '\0')) {
            const wxSize extent = helpBox->GetTextExtent(line);
            needed.x = std::max(needed.x, extent.x);
            needed.y += extent.y;
        }
        helpBox->SetMinSize(wxSize(std::max(192, needed.x + 16), std::max(88, needed.y + 12)));
        helpBlock->Add(helpBox, 0);
        layout->Add(helpBlock, 0);
    }
    SetSizer(layout);

    Bind(wxEVT_BUTTON, &Lista::OnAgregar, this, AgregarId);
    Bind(wxEVT_BUTTON, &Lista::OnEliminar, this, EliminarId);
    Bind(wxEVT_BUTTON, &Lista::OnOrdenar, this, OrdenarId);
    grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &Lista::OnCellLeftClick, this);
    grid->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [](wxGridEvent& event) { event.Skip(); });
    grid->Bind(wxEVT_GRID_SELECT_CELL, &Lista::OnSelectCell, this);
    grid->Bind(wxEVT_GRID_CELL_CHANGED, &Lista::OnCellChanged, this);
}

void Lista::ShowRowCount(int removedAt)
{
    table->NotifyRowCountChanged(removedAt);
}

void Lista::ShowModelChanges()
{
    ShowRowCount();
    grid->ForceRefresh();
    Relayout();
}

void Lista::CommitOpenEdit()
{
    if (grid->IsCellEditControlEnabled())
        grid->SaveEditControlValue();
}

void Lista::CloseEditor()
{
    // Rows are about to move or go: the editor must not write into a row that is gone.
    if (grid->IsCellEditControlEnabled())
        grid->DisableCellEditControl();
}

void Lista::AppendRow()
{
    CloseEditor();
    model.AppendRow();
    ShowRowCount();
}

void Lista::DeleteSelectedRow()
{
    const wxArrayInt rows = grid->GetSelectedRows();
    if (rows.empty())
        return;
    CloseEditor();
    const int row = rows[0];
    model.DeleteRow(std::size_t(row));
    grid->ClearSelection();
    ShowRowCount(row);
}

void Lista::Clear()
{
    CloseEditor();
    model.Clear();
    grid->ClearSelection();
    ShowRowCount(0);
    grid->ForceRefresh();
    Relayout();
}

void Lista::Sort()
{
    CloseEditor();
    model.Sort();
    grid->ForceRefresh();
}

void Lista::Load(const ProgramLines& lines)
{
    CloseEditor();
    const LineMessages messages = model.Load(lines);
    ShowRowCount();
    grid->ForceRefresh();
    ShowUnreadableLines(messages);
    Relayout();
}

void Lista::Merge(const ProgramLines& lines)
{
    CloseEditor();
    const LineMessages messages = model.Merge(lines);
    ShowRowCount();
    ShowUnreadableLines(messages);
    Relayout();
}

void Lista::ShowUnreadableLines(const LineMessages& messages)
{
    // One box per bad line, as the user expects for a hand-edited file; a file that is not a
    // program at all would otherwise keep the user closing boxes for thousands of lines.
    const std::size_t shown = std::min(messages.size(), MaxUnreadableLineBoxes);
    for (std::size_t i = 0; i < shown; ++i)
        suite::ShowMessage({.text = suite::ToWx(messages[i]), .title = "Tramelo"});
    if (messages.size() > shown)
        suite::ShowMessage(
            {.text = wxString::Format(
                 wxString::FromUTF8("%s: otras %zu líneas no se pudieron leer y se omitieron"),
                 Title(), messages.size() - shown),
             .title = "Tramelo"});
}

ProgramLines Lista::ToLines()
{
    return model.ToLines();
}

bool Lista::Validate()
{
    // Whatever the user is still typing counts: it is what would be saved.
    CommitOpenEdit();
    if (const auto failure = model.Validate()) {
        ShowCell(int(failure->row), int(failure->column));
        throw SintaxErrorException(failure->message);
    }
    return true;
}

void Lista::ShowCell(int row, int col)
{
    grid->SetFocus();
    // The grid's own change of current cell, so the handler for it runs too.
    grid->SetGridCursor(row, col);
    grid->MakeCellVisible(row, col);
    // The list may sit far down the list area: scroll the area until the cell is in sight.
    auto* area = dynamic_cast<wxScrolledWindow*>(GetParent());
    if (!area)
        return;
    const wxRect cell = grid->CellToRect(row, col);
    int scrolledX = 0;
    int scrolledY = 0;
    grid->CalcScrolledPosition(cell.x, cell.y, &scrolledX, &scrolledY);
    const wxPoint inArea =
        area->ScreenToClient(grid->GetGridWindow()->ClientToScreen(wxPoint(scrolledX, scrolledY)));
    const int visible = area->GetClientSize().y;
    if (inArea.y >= 0 && inArea.y + cell.height <= visible)
        return;
    int unitX = 0;
    int unitY = 0;
    area->GetScrollPixelsPerUnit(&unitX, &unitY);
    if (unitY <= 0)
        return;
    int viewX = 0;
    int viewY = 0;
    area->GetViewStart(&viewX, &viewY);
    // Put the cell's row a third of the way down, with the title of its list above it when
    // there is room.
    const int target = viewY * unitY + inArea.y - visible / 3;
    area->Scroll(-1, std::max(0, target / unitY));
}

wxString Lista::Title() const
{
    return wxString::FromUTF8(Description().title);
}

wxSize Lista::GridSizeForContents()
{
    // Measures the longest text of each column rather than every cell, so that sizing stays
    // instant with thousands of rows; all rows share the default height (texts are one line).
    wxClientDC dc(grid->GetGridWindow());
    dc.SetFont(grid->GetDefaultCellFont());
    wxClientDC labelDc(grid->GetGridColLabelWindow());
    labelDc.SetFont(grid->GetLabelFont());

    const int columnCount = grid->GetNumberCols();
    const std::size_t dataColumns = model.ColumnCount();
    int width = RowLabelWidth;
    for (int col = 0; col < columnCount; ++col) {
        int columnWidth = labelDc.GetTextExtent(table->GetColLabelValue(col)).x;
        if (std::size_t(col) < dataColumns) {
            std::size_t longest = 0;
            std::size_t longestRow = 0;
            for (std::size_t row = 0; row < model.RowCount(); ++row) {
                const std::size_t length = model.Cell(row, std::size_t(col)).size();
                if (length > longest) {
                    longest = length;
                    longestRow = row;
                }
            }
            if (longest > 0) {
                const wxString text =
                    table->GetShownValue(int(longestRow), col, MeasuredCharacters);
                columnWidth = std::max(columnWidth, dc.GetTextExtent(text).x);
            }
        }
        columnWidth = std::min(columnWidth + CellTextMargin, MaxColumnWidth);
        grid->SetColSize(col, columnWidth);
        width += columnWidth;
    }

    const int rowHeight = grid->GetDefaultRowSize();
    int height = grid->GetColLabelSize() + rowHeight * grid->GetNumberRows();
    if (height > MaxGridHeight) {
        height = MaxGridHeight;
        width += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, grid);
    }
    // The grid's border and a pixel of slack keep the last row and column from scrolling.
    return {width + 4, height + 4};
}

void Lista::Relayout()
{
    grid->SetMinSize(GridSizeForContents());
    grid->SetSize(grid->GetMinSize());
    Layout();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    wxWindow* parent = GetParent();
    if (parent && parent->GetSizer()) {
        parent->Layout();
        parent->FitInside();
        parent->Refresh();
    }
}

void Lista::OnAgregar(wxCommandEvent&)
{
    CloseEditor();
    if (model.AppendRowUnlessLastBlank()) {
        ShowRowCount();
        Relayout();
    }
}

void Lista::OnEliminar(wxCommandEvent&)
{
    DeleteSelectedRow();
    Relayout();
}

void Lista::OnOrdenar(wxCommandEvent&)
{
    Sort();
}

void Lista::OnCellLeftClick(wxGridEvent& event)
{
    const int row = event.GetRow();
    const int col = event.GetCol();
    const ListDescription& description = Description();
    const auto& columns = description.columns;
    if (description.hasTestColumn && col == grid->GetNumberCols() - 1) {
        if (actions)
            actions->TestRow(*this, row);
        return;  // consumed: the grid does not move its current cell
    }
    if (col >= 0 && std::size_t(col) < columns.size() &&
        columns[std::size_t(col)].kind == ColumnKind::Button) {
        if (actions)
            actions->LearnRow(*this, row);
        return;
    }
    event.Skip();
}

void Lista::OnSelectCell(wxGridEvent& event)
{
    Relayout();
    event.Skip();
}

void Lista::OnCellChanged(wxGridEvent& event)
{
    model.SetModified(true);
    event.Skip();
}
