#include "mapper/gui/mode_pictures.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <array>
#include <map>
#include <utility>
#include <vector>

namespace vistrel {
namespace {

// Lines of a picture on a 16 x 16 grid; drawn at 16 or 32 pixels.
struct Line {
    int x1, y1, x2, y2;
};

std::vector<Line> ModeLines(EditMode mode)
{
    switch (mode) {
        case EditMode::Normal:  // a region outline with a pointer
            return {{2, 2, 11, 2},  {11, 2, 11, 9}, {11, 9, 2, 9}, {2, 9, 2, 2},
                    {8, 7, 14, 13}, {8, 7, 8, 12},  {8, 7, 13, 7}};
        case EditMode::AlignTop:  // edge at the top, arrow up to it
            return {{1, 1, 14, 1}, {8, 3, 8, 14}, {8, 3, 5, 6}, {8, 3, 11, 6}};
        case EditMode::AlignBottom:
            return {{1, 14, 14, 14}, {8, 1, 8, 12}, {8, 12, 5, 9}, {8, 12, 11, 9}};
        case EditMode::AlignLeft:
            return {{1, 1, 1, 14}, {3, 8, 14, 8}, {3, 8, 6, 5}, {3, 8, 6, 11}};
        case EditMode::AlignRight:
            return {{14, 1, 14, 14}, {1, 8, 12, 8}, {12, 8, 9, 5}, {12, 8, 9, 11}};
        case EditMode::EqualHeight:  // both horizontal edges and a vertical double arrow
            return {{3, 1, 12, 1}, {3, 14, 12, 14}, {8, 3, 8, 12}, {8, 3, 5, 6},
                    {8, 3, 11, 6}, {8, 12, 5, 9},   {8, 12, 11, 9}};
        case EditMode::EqualWidth:
            return {{1, 3, 1, 12}, {14, 3, 14, 12}, {3, 8, 12, 8}, {3, 8, 6, 5},
                    {3, 8, 6, 11}, {12, 8, 9, 5},   {12, 8, 9, 11}};
        case EditMode::EqualSize:  // a box with a double arrow across its diagonal
            return {{1, 1, 14, 1}, {14, 1, 14, 14}, {14, 14, 1, 14}, {1, 14, 1, 1},  {4, 4, 11, 11},
                    {4, 4, 4, 8},  {4, 4, 8, 4},    {11, 11, 11, 7}, {11, 11, 7, 11}};
    }
    return {};
}

wxImage DrawMode(EditMode mode, int size, const wxColour& ink)
{
    wxBitmap bitmap(size, size, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        const int k = size / 16;
        dc.SetPen(wxPen(ink, k == 1 ? 1 : 2));
        for (const auto& line : ModeLines(mode))
            dc.DrawLine(line.x1 * k, line.y1 * k, line.x2 * k, line.y2 * k);
    }
    wxImage image = bitmap.ConvertToImage();
    image.SetMaskColour(255, 255, 255);
    return image;
}

}  // namespace

wxBitmap ModeToolImage(EditMode mode)
{
    return wxBitmap(DrawMode(mode, 16, wxColour(0, 0, 128)));
}

const wxCursor& ModeCursor(EditMode mode)
{
    static std::map<EditMode, wxCursor> cursors;
    if (mode == EditMode::Normal)
        return *wxSTANDARD_CURSOR;
    auto found = cursors.find(mode);
    if (found == cursors.end()) {
        wxImage image = DrawMode(mode, 32, *wxBLACK);
        // The align-top pointer points with its corner, the others from the middle of the arrow.
        const bool corner = mode == EditMode::AlignTop;
        image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, corner ? 1 : 16);
        image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, corner ? 1 : 9);
        found = cursors.emplace(mode, wxCursor(image)).first;
    }
    return found->second;
}

wxImage DragCursorImage(DragKind kind)
{
    // Lines on the 16 x 16 grid: a four-way arrow to move, a double arrow across a diagonal for
    // the corners.
    std::vector<Line> lines;
    switch (kind) {
        case DragKind::Move:
            lines = {{8, 1, 8, 15},  {1, 8, 15, 8},   {8, 1, 6, 3}, {8, 1, 10, 3},
                     {8, 15, 6, 13}, {8, 15, 10, 13}, {1, 8, 3, 6}, {1, 8, 3, 10},
                     {15, 8, 13, 6}, {15, 8, 13, 10}};
            break;
        case DragKind::TopLeft:
        case DragKind::BottomRight:
            lines = {
                {2, 2, 14, 14}, {2, 2, 2, 6}, {2, 2, 6, 2}, {14, 14, 14, 10}, {14, 14, 10, 14}};
            break;
        case DragKind::TopRight:
        case DragKind::BottomLeft:
            lines = {
                {14, 2, 2, 14}, {14, 2, 10, 2}, {14, 2, 14, 6}, {2, 14, 2, 10}, {2, 14, 6, 14}};
            break;
        default:
            return {};
    }
    constexpr int Size = 32;
    constexpr int k = Size / 16;
    const wxColour transparent(255, 0, 255);
    wxBitmap bitmap(Size, Size, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(transparent));
        dc.Clear();
        // Black on a white halo, so the pointer shows on dark and light pictures alike.
        for (const auto& [pen, width] : {std::pair{*wxWHITE, 4}, std::pair{*wxBLACK, 2}}) {
            dc.SetPen(wxPen(pen, width));
            for (const auto& line : lines)
                dc.DrawLine(line.x1 * k, line.y1 * k, line.x2 * k, line.y2 * k);
        }
    }
    wxImage image = bitmap.ConvertToImage();
    image.SetMaskColour(transparent.Red(), transparent.Green(), transparent.Blue());
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, Size / 2);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, Size / 2);
    return image;
}

const wxCursor& DragCursor(DragKind kind)
{
    // The move arrow and the diagonals are drawn: wxGTK maps wxCURSOR_SIZENWSE and
    // wxCURSOR_SIZENESW to the four-way arrow, and wxCURSOR_SIZING is a box, not an arrow.
    static const wxCursor move(DragCursorImage(DragKind::Move));
    static const wxCursor vertical(wxCURSOR_SIZENS);
    static const wxCursor horizontal(wxCURSOR_SIZEWE);
    static const wxCursor fallingDiagonal(DragCursorImage(DragKind::TopLeft));
    static const wxCursor risingDiagonal(DragCursorImage(DragKind::TopRight));
    switch (kind) {
        case DragKind::Move:
            return move;
        case DragKind::Top:
        case DragKind::Bottom:
            return vertical;
        case DragKind::Left:
        case DragKind::Right:
            return horizontal;
        case DragKind::TopLeft:
        case DragKind::BottomRight:
            return fallingDiagonal;
        case DragKind::TopRight:
        case DragKind::BottomLeft:
            return risingDiagonal;
        case DragKind::None:
            break;
    }
    return *wxSTANDARD_CURSOR;
}

}  // namespace vistrel
