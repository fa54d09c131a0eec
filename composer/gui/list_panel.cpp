#include "composer/gui/list_panel.h"

#include "composer/gui/ansi_text.h"
#include "composer/gui/cell_text_renderer.h"
#include "composer/gui/list_grid_table.h"
#include "composer/gui/test_button_renderer.h"
#include "composer/model/copied_rows.h"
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

namespace tramelo {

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

ListPanel::ListPanel(wxWindow* parent, ListModel& model, ListActions* actions, EditHistory* history)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      model_(model),
      actions_(actions),
      history_(history)
{
    BuildPanel();
    Relayout();
}

ListPanel::~ListPanel() = default;

void ListPanel::BuildPanel()
{
    grid_ = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
    table_ = new ListGridTable(model_);
    grid_->SetTable(table_, true, wxGrid::wxGridSelectCells);
    grid_->SetDefaultRenderer(new CellTextRenderer);
    grid_->SetDefaultCellOverflow(false);  // a long text is cut at its own cell's edge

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
        grid_->SetColAttr(int(i), attr);
    }
    if (description.hasTestColumn)
        grid_->SetColAttr(int(columns.size()), ButtonCellAttr());
    grid_->SetRowLabelSize(RowLabelWidth);
    const ListColour colour = description.background;
    grid_->SetDefaultCellBackgroundColour(wxColour(colour.red, colour.green, colour.blue));

    auto* title = new wxStaticText(this, TitleId, Title());

    auto* block = new wxBoxSizer(wxVERTICAL);
    block->Add(title, 0, wxLEFT | wxRIGHT, 20);
    block->Add(5, 5);
    block->Add(grid_, 0, wxLEFT | wxRIGHT, 20);
    if (description.hasEditButtons) {
        block->Add(5, 5);
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        const std::pair<int, const char*> labels[] = {
            {AddId, "Agregar"}, {DeleteId, "Eliminar"}, {SortId, "Ordenar"}};
        for (const auto& [id, label] : labels)
            buttons->Add(new wxButton(this, id, label), 0, wxRIGHT, 10);
        block->Add(buttons, 0, wxLEFT | wxRIGHT, 20);
    }

    auto* layout = new wxBoxSizer(wxHORIZONTAL);
    layout->Add(block, 0);
    if (!description.helpText.empty()) {
        const wxString help = wxString::FromUTF8(description.helpText);
        auto* helpBlock = new wxBoxSizer(wxVERTICAL);
        // An empty line in the title's place keeps the help box level with the grid.
        helpBlock->Add(new wxStaticText(this, wxID_ANY, " "), 0, wxLEFT | wxRIGHT, 20);
        helpBlock->Add(5, 5);
        auto* helpBox = new wxTextCtrl(this, wxID_ANY, help, wxDefaultPosition, wxSize(192, 88),
                                       wxTE_MULTILINE | wxTE_READONLY | wxTE_NO_VSCROLL,
                                       wxDefaultValidator, HelpBoxName);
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

    Bind(wxEVT_BUTTON, &ListPanel::OnAdd, this, AddId);
    Bind(wxEVT_BUTTON, &ListPanel::OnDelete, this, DeleteId);
    Bind(wxEVT_BUTTON, &ListPanel::OnSort, this, SortId);
    grid_->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &ListPanel::OnCellLeftClick, this);
    grid_->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [](wxGridEvent& event) { event.Skip(); });
    grid_->Bind(wxEVT_GRID_SELECT_CELL, &ListPanel::OnSelectCell, this);
    grid_->Bind(wxEVT_GRID_CELL_CHANGING, &ListPanel::OnCellChanging, this);
    grid_->Bind(wxEVT_GRID_CELL_CHANGED, &ListPanel::OnCellChanged, this);
}

void ListPanel::ShowRowCount(int removedAt)
{
    table_->NotifyRowCountChanged(removedAt);
}

void ListPanel::ShowModelChanges()
{
    ShowRowCount();
    grid_->ForceRefresh();
    Relayout();
}

void ListPanel::CommitOpenEdit()
{
    if (grid_->IsCellEditControlEnabled())
        grid_->SaveEditControlValue();
}

void ListPanel::CloseEditor()
{
    // Rows are about to move or go: the editor must not write into a row that is gone.
    if (grid_->IsCellEditControlEnabled())
        grid_->DisableCellEditControl();
}

template <typename Change>
void ListPanel::AsOneStep(Change change)
{
    std::optional<EditHistory::PendingStep> step;
    if (history_)
        step = history_->Before({model_.Kind()});
    change();
    if (step)
        history_->Record(std::move(*step));
}

void ListPanel::AppendRow()
{
    CloseEditor();
    model_.AppendRow();
    ShowRowCount();
}

void ListPanel::DeleteSelectedRows()
{
    const std::vector<std::size_t> rows = SelectedRows();
    if (rows.empty())
        return;
    CloseEditor();
    // From the bottom up, so that the rows still to go keep their places.
    AsOneStep([&] {
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            model_.DeleteRow(*row);
    });
    grid_->ClearSelection();
    ShowRowCount(int(rows.front()));
    grid_->ForceRefresh();
}

void ListPanel::Clear()
{
    CloseEditor();
    model_.Clear();
    grid_->ClearSelection();
    ShowRowCount(0);
    grid_->ForceRefresh();
    Relayout();
}

void ListPanel::Sort()
{
    CloseEditor();
    AsOneStep([&] { model_.Sort(); });
    grid_->ForceRefresh();
}

std::vector<std::size_t> ListPanel::SelectedRows() const
{
    std::vector<std::size_t> rows;
    for (const int row : grid_->GetSelectedRows())
        if (row >= 0 && std::size_t(row) < model_.RowCount())
            rows.push_back(std::size_t(row));
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void ListPanel::PasteLines(const std::string& text)
{
    CloseEditor();
    const std::vector<std::size_t> selected = SelectedRows();
    const std::size_t at = selected.empty() ? model_.RowCount() : selected.back() + 1;
    PastedRows pasted;
    AsOneStep([&] { pasted = PasteRows(model_, text, at); });
    if (!pasted.rows.empty()) {
        ShowModelChanges();
        ShowCell(int(pasted.rows.front()), 0);
        grid_->ClearSelection();
        for (const std::size_t row : pasted.rows)
            grid_->SelectRow(int(row), true);
    }
    ShowRefusedLines(pasted.refused);
}

bool ListPanel::PasteIntoCurrentCell(const wxString& text)
{
    const int row = grid_->GetGridCursorRow();
    const int col = grid_->GetGridCursorCol();
    if (row < 0 || col < 0 || row >= grid_->GetNumberRows() || grid_->IsReadOnly(row, col) ||
        std::size_t(col) >= model_.ColumnCount() ||
        Description().columns[std::size_t(col)].kind == ColumnKind::Button)
        return false;
    CloseEditor();
    const std::string before = model_.Cell(std::size_t(row), std::size_t(col));
    grid_->SetCellValue(row, col, text);
    if (model_.Cell(std::size_t(row), std::size_t(col)) == before)
        return true;
    model_.SetModified(true);
    if (history_)
        history_->RecordCellEdit(model_.Kind(), std::size_t(row), std::size_t(col), before);
    ShowModelChanges();
    return true;
}

void ListPanel::ShowRestoredRows()
{
    CloseEditor();
    grid_->ClearSelection();
    ShowModelChanges();
}

void ListPanel::Load(const ProgramLines& lines)
{
    CloseEditor();
    const LineMessages messages = model_.Load(lines);
    ShowRowCount();
    grid_->ForceRefresh();
    ShowUnreadableLines(messages);
    Relayout();
}

void ListPanel::Merge(const ProgramLines& lines)
{
    CloseEditor();
    const LineMessages messages = model_.Merge(lines);
    ShowRowCount();
    ShowUnreadableLines(messages);
    Relayout();
}

void ListPanel::ShowUnreadableLines(const LineMessages& messages)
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

void ListPanel::ShowRefusedLines(const LineMessages& messages)
{
    if (messages.empty())
        return;
    const std::size_t shown = std::min(messages.size(), MaxUnreadableLineBoxes);
    wxString text;
    for (std::size_t i = 0; i < shown; ++i)
        text += (i ? "\n" : "") + suite::ToWx(messages[i]);
    if (messages.size() > shown)
        text += "\n" +
                wxString::Format(
                    wxString::FromUTF8("%s: otras %zu líneas no se pudieron leer y se omitieron"),
                    Title(), messages.size() - shown);
    suite::ShowMessage({.text = text, .title = "Tramelo"});
}

ProgramLines ListPanel::ToLines()
{
    return model_.ToLines();
}

std::optional<CellFailure> ListPanel::CheckCells()
{
    // Whatever the user is still typing counts: it is what would be saved.
    CommitOpenEdit();
    auto failure = model_.Validate();
    if (failure)
        ShowCell(int(failure->row), int(failure->column));
    return failure;
}

void ListPanel::ShowCell(int row, int col)
{
    grid_->SetFocus();
    // The grid's own change of current cell, so the handler for it runs too.
    grid_->SetGridCursor(row, col);
    grid_->MakeCellVisible(row, col);
    // The list may sit far down the list area: scroll the area until the cell is in sight.
    auto* area = dynamic_cast<wxScrolledWindow*>(GetParent());
    if (!area)
        return;
    const wxRect cell = grid_->CellToRect(row, col);
    int scrolledX = 0;
    int scrolledY = 0;
    grid_->CalcScrolledPosition(cell.x, cell.y, &scrolledX, &scrolledY);
    const wxPoint inArea =
        area->ScreenToClient(grid_->GetGridWindow()->ClientToScreen(wxPoint(scrolledX, scrolledY)));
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

wxString ListPanel::Title() const
{
    return wxString::FromUTF8(Description().title);
}

wxSize ListPanel::GridSizeForContents()
{
    // Measures the longest text of each column rather than every cell, so that sizing stays
    // instant with thousands of rows; all rows share the default height (texts are one line).
    wxClientDC dc(grid_->GetGridWindow());
    dc.SetFont(grid_->GetDefaultCellFont());
    wxClientDC labelDc(grid_->GetGridColLabelWindow());
    labelDc.SetFont(grid_->GetLabelFont());

    const int columnCount = grid_->GetNumberCols();
    const std::size_t dataColumns = model_.ColumnCount();
    int width = RowLabelWidth;
    for (int col = 0; col < columnCount; ++col) {
        int columnWidth = labelDc.GetTextExtent(table_->GetColLabelValue(col)).x;
        if (std::size_t(col) < dataColumns) {
            std::size_t longest = 0;
            std::size_t longestRow = 0;
            for (std::size_t row = 0; row < model_.RowCount(); ++row) {
                const std::size_t length = model_.Cell(row, std::size_t(col)).size();
                if (length > longest) {
                    longest = length;
                    longestRow = row;
                }
            }
            if (longest > 0) {
                const wxString text =
                    table_->GetShownValue(int(longestRow), col, MeasuredCharacters);
                columnWidth = std::max(columnWidth, dc.GetTextExtent(text).x);
            }
        }
        columnWidth = std::min(columnWidth + CellTextMargin, MaxColumnWidth);
        grid_->SetColSize(col, columnWidth);
        width += columnWidth;
    }

    const int rowHeight = grid_->GetDefaultRowSize();
    int height = grid_->GetColLabelSize() + rowHeight * grid_->GetNumberRows();
    if (height > MaxGridHeight) {
        height = MaxGridHeight;
        width += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, grid_);
    }
    // The grid's border and a pixel of slack keep the last row and column from scrolling.
    return {width + 4, height + 4};
}

void ListPanel::Relayout()
{
    const wxSize size = GridSizeForContents();
    // Moving the current cell relayouts too: when the grid keeps its size, laying out and
    // repainting the whole list area again would only cost the user time on large lists.
    if (size == grid_->GetMinSize() && size == grid_->GetSize())
        return;
    grid_->SetMinSize(size);
    grid_->SetSize(grid_->GetMinSize());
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

void ListPanel::OnAdd(wxCommandEvent&)
{
    CloseEditor();
    bool appended = false;
    AsOneStep([&] { appended = model_.AppendRowUnlessLastBlank(); });
    if (appended) {
        ShowRowCount();
        Relayout();
    }
}

void ListPanel::OnDelete(wxCommandEvent&)
{
    DeleteSelectedRows();
    Relayout();
}

void ListPanel::OnSort(wxCommandEvent&)
{
    Sort();
}

void ListPanel::OnCellLeftClick(wxGridEvent& event)
{
    const int row = event.GetRow();
    const int col = event.GetCol();
    const ListDescription& description = Description();
    const auto& columns = description.columns;
    if (description.hasTestColumn && col == grid_->GetNumberCols() - 1) {
        if (actions_)
            actions_->TestRow(*this, row);
        return;  // consumed: the grid does not move its current cell
    }
    if (col >= 0 && std::size_t(col) < columns.size() &&
        columns[std::size_t(col)].kind == ColumnKind::Button) {
        if (actions_)
            actions_->LearnRow(*this, row);
        return;
    }
    event.Skip();
}

void ListPanel::OnSelectCell(wxGridEvent& event)
{
    Relayout();
    event.Skip();
}

void ListPanel::OnCellChanging(wxGridEvent& event)
{
    // Typed or pasted into the editor: a control character (a pasted line break, say) would
    // end the line in the file, so the cell keeps its old text.
    const int row = event.GetRow();
    const int col = event.GetCol();
    if (row < 0 || col < 0 || std::size_t(row) >= model_.RowCount()) {
        event.Skip();
        return;
    }
    const auto failure =
        model_.EntryFailure(std::size_t(row), std::size_t(col), WxToAnsi(event.GetString()));
    if (!failure) {
        event.Skip();
        return;
    }
    event.Veto();
    // Shown once the grid has closed its editor: a box raised inside the editor's own commit
    // would take the focus from an editor that is still closing.
    suite::ShowMessageLater({.text = suite::ToWx(*failure), .title = "Tramelo"});
}

void ListPanel::OnCellChanged(wxGridEvent& event)
{
    model_.SetModified(true);
    // The event carries the text the cell held before the edit.
    if (history_ && event.GetRow() >= 0 && std::size_t(event.GetCol()) < model_.ColumnCount())
        history_->RecordCellEdit(model_.Kind(), std::size_t(event.GetRow()),
                                 std::size_t(event.GetCol()), WxToAnsi(event.GetString()));
    event.Skip();
}

}  // namespace tramelo
