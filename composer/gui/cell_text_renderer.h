#pragma once
// Draws a list cell's text. The grid's own renderer lays out the whole text on every paint,
// which freezes the window for a cell of megabytes; this one draws only what can show.

#include <wx/grid.h>

namespace tramelo {

class CellTextRenderer : public wxGridCellStringRenderer {
public:
    /// More characters than the widest column can show.
    static constexpr std::size_t ShownCharacters = 300;

    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override;
    wxGridCellRenderer* Clone() const override { return new CellTextRenderer; }

    /// The text to show for a cell: its start only.
    static wxString ShownText(wxGrid& grid, int row, int col);
};

}  // namespace tramelo
