/*
 * Draws a small square button over a cell's ordinary text rendering.
 */
#include "composer/gui/test_button_renderer.h"

#include <wx/dc.h>
#include <algorithm>

namespace tramelo {

wxRect TestButtonSquare(const wxRect& cell)
{
    // An 80 x 20 cell gives min(18, 15) = 15, placed 32 across and 2 down; one 12 high gives 10.
    const int side = std::min(std::min(cell.height, cell.width) - 2, 15);
    return {cell.x + (cell.width - side) / 2, cell.y + (cell.height - side) / 2, side, side};
}

void TestButtonRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect,
                              int row, int col, bool isSelected)
{
    wxGridCellStringRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
    const wxRect square = TestButtonSquare(rect);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(square);
    dc.SetPen(*wxWHITE_PEN);
    // The brush is still black, so this adds a white outline two pixels inside the square.
    dc.DrawRectangle(square.x + 2, square.y + 2, square.width - 4, square.height - 4);
}

wxGridCellRenderer* TestButtonRenderer::Clone() const
{
    return new wxGridCellStringRenderer;
}

}  // namespace tramelo
