/*
 * Serves grid cells straight from the list model, converting between Windows-1252 and wxString on
 * each read and write. Out-of-range rows and columns without text read as empty and ignore writes.
 * The grid caches its own row count, so after rows are added or removed NotifyRowCountChanged must
 * run to send it the difference.
 */
#include "composer/gui/list_grid_table.h"

#include "composer/gui/ansi_text.h"

namespace tramelo {

ListGridTable::ListGridTable(ListModel& model) : model_(model), rowsShown_(int(model.RowCount())) {}

int ListGridTable::GetNumberRows()
{
    return int(model_.RowCount());
}

int ListGridTable::GetNumberCols()
{
    return int(model_.Description().GridColumnCount());
}

// False for button columns and for the test column, whose index lies just past the described
// columns.
bool ListGridTable::HoldsText(int col) const
{
    const auto& columns = model_.Description().columns;
    return col >= 0 && std::size_t(col) < columns.size() &&
           columns[std::size_t(col)].kind != ColumnKind::Button;
}

wxString ListGridTable::GetValue(int row, int col)
{
    if (row < 0 || std::size_t(row) >= model_.RowCount() || !HoldsText(col))
        return wxString();
    return AnsiToWx(model_.Cell(std::size_t(row), std::size_t(col)));
}

wxString ListGridTable::GetShownValue(int row, int col, std::size_t maxCharacters)
{
    if (row < 0 || std::size_t(row) >= model_.RowCount() || !HoldsText(col))
        return wxString();
    // Windows-1252 is one byte per character, so the prefix is a prefix of the text.
    const std::string& cell = model_.Cell(std::size_t(row), std::size_t(col));
    return AnsiToWx(cell.substr(0, maxCharacters));
}

void ListGridTable::SetValue(int row, int col, const wxString& value)
{
    if (row < 0 || std::size_t(row) >= model_.RowCount() || !HoldsText(col))
        return;
    model_.SetCell(std::size_t(row), std::size_t(col), WxToAnsi(value));
}

bool ListGridTable::IsEmptyCell(int row, int col)
{
    return GetValue(row, col).empty();
}

wxString ListGridTable::GetColLabelValue(int col)
{
    const auto& columns = model_.Description().columns;
    if (col >= 0 && std::size_t(col) < columns.size())
        return wxString::FromUTF8(columns[std::size_t(col)].title);
    return wxString::FromUTF8(std::string(TestColumnTitle));
}

wxString ListGridTable::GetRowLabelValue(int)
{
    return wxString();
}

void ListGridTable::NotifyRowCountChanged(int changedAt)
{
    const int rows = int(model_.RowCount());
    wxGrid* grid = GetView();
    // Without a view there is nobody to notify, but the count is still recorded.
    if (rows == rowsShown_ || !grid) {
        rowsShown_ = rows;
        return;
    }
    if (rows > rowsShown_) {
        wxGridTableMessage appended(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, rows - rowsShown_);
        grid->ProcessTableMessage(appended);
    } else {
        // With 10 rows shown, 7 left and changedAt 2, three rows go from position 2; with -1 the
        // last three go, from position 7. Capping at the new count keeps the deleted range inside
        // the rows the grid still has.
        const int at = changedAt >= 0 && changedAt <= rows ? changedAt : rows;
        wxGridTableMessage deleted(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED, at, rowsShown_ - rows);
        grid->ProcessTableMessage(deleted);
    }
    rowsShown_ = rows;
}

}  // namespace tramelo
