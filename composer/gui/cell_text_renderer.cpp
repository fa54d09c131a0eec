/*
 * Paints and measures list cells from a shortened text. Draw and GetBestSize both go through
 * ShownText, so what is measured is what is painted.
 */
#include "composer/gui/cell_text_renderer.h"

#include "composer/gui/list_grid_table.h"

#include <wx/dc.h>

namespace tramelo {

wxString CellTextRenderer::ShownText(wxGrid& grid, int row, int col)
{
    // A list's own table is asked for the start of the value directly; any other table gives its
    // value, which is then cut, so 5000 characters become 300.
    if (auto* table = dynamic_cast<ListGridTable*>(grid.GetTable()))
        return table->GetShownValue(row, col, ShownCharacters);
    return grid.GetCellValue(row, col).Left(ShownCharacters);
}

void CellTextRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect,
                            int row, int col, bool isSelected)
{
    // The background as every renderer draws it, then the text inside a one-pixel margin.
    wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
    int horizontal = 0, vertical = 0;
    attr.GetAlignment(&horizontal, &vertical);
    SetTextColoursAndFont(grid, attr, dc, isSelected);
    wxRect inner = rect;
    // A negative inflate shrinks each side: 80 by 20 pixels become 78 by 18.
    inner.Inflate(-1);
    grid.DrawTextRectangle(dc, ShownText(grid, row, col), inner, horizontal, vertical);
}

wxSize CellTextRenderer::GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col)
{
    dc.SetFont(attr.GetFont());
    return dc.GetTextExtent(ShownText(grid, row, col));
}

}  // namespace tramelo
