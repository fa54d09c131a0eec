#pragma once
// The pictures of the editing modes, drawn rather than shipped: a tool-bar image for every mode
// and a pointer for each align and equal-size mode, all showing the edge or size they act on.

#include "mapper/editing/region_geometry.h"

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/image.h>

namespace vistrel {

/// 16 x 16 tool-bar image of a mode.
wxBitmap ModeToolImage(EditMode mode);

/// 32 x 32 pointer of an align or equal-size mode (the arrow for Normal).
const wxCursor& ModeCursor(EditMode mode);

/// The drawn 32 x 32 pointer of a move (a four-way arrow) or a corner (a double arrow across
/// the diagonal), hot spot in the middle; an empty image for the other kinds.
wxImage DragCursorImage(DragKind kind);

/// The pointer over the part of a region a press or drag acts on.
const wxCursor& DragCursor(DragKind kind);

}  // namespace vistrel
