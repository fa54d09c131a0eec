#pragma once
// The log's font: fixed pitch, every character in a cell of its own.

#include <wx/font.h>

namespace vantel {

/// The first of the usual fixed-pitch faces that draws every character apart, else the
/// toolkit's fixed-pitch face.
wxFont LogFont();

/// True when `font` gives every character of a line the same width, joined letters included:
/// faces such as Nimbus Mono, where "Courier" often resolves, draw "fi", "fl" and "ffi" as one
/// glyph, and the dump's text column would then shrink and no longer line up.
bool DrawsEveryCharacterApart(const wxFont& font);

}  // namespace vantel
