#pragma once
// The grid's view of one list's rows. The cells live in the list model as Windows-1252 bytes;
// the grid asks for them only as it draws, so ten thousand rows cost no more to show than ten.

#include "composer/model/list_model.h"

#include <wx/grid.h>

namespace tramelo {

class ListGridTable : public wxGridTableBase {
public:
    explicit ListGridTable(ListModel& model);

    int GetNumberRows() override;
    int GetNumberCols() override;
    wxString GetValue(int row, int col) override;
    /// The start of a cell's text, as much as a column can show: drawing and measuring a
    /// cell never has to convert or lay out a huge text (a serial command can be megabytes).
    wxString GetShownValue(int row, int col, std::size_t maxCharacters);
    void SetValue(int row, int col, const wxString& value) override;
    bool IsEmptyCell(int row, int col) override;
    wxString GetColLabelValue(int col) override;
    wxString GetRowLabelValue(int row) override;

    /// Tells the grid how the model's row count changed since it last looked: `changedAt` is
    /// where rows were removed (rows are only ever appended at the end).
    void NotifyRowCountChanged(int changedAt = -1);

private:
    bool HoldsText(int col) const;

    ListModel& model_;
    int rowsShown_ = 0;
};

}  // namespace tramelo
