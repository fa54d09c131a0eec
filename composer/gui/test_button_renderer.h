#pragma once
// Draws the small square button of the "Probar" and "Aprender" cells of the list grids.

#include <wx/grid.h>

namespace tramelo {

/// The outer square of a test button drawn in `cell`.
wxRect TestButtonSquare(const wxRect& cell);

class TestButtonRenderer : public wxGridCellStringRenderer {
public:
    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    /// A copy draws plain text: the button belongs to the cell it was given to.
    wxGridCellRenderer* Clone() const override;
};

}  // namespace tramelo
