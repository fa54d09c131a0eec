/*
 * Picks the log's font by measuring candidates instead of relying on their names, since a missing
 * face may be replaced by another one.
 */
#include "sniffer/gui/log_font.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <initializer_list>

namespace vantel {

bool DrawsEveryCharacterApart(const wxFont& font)
{
    if (!font.IsOk())
        return false;
    wxBitmap canvas(8, 8);
    wxMemoryDC dc(canvas);
    dc.SetFont(font);
    const int cell = dc.GetTextExtent("MMMMMMMMMM").x;
    // Each sample has ten characters, like the ten M's, so a narrow letter or a joined "ffi" shows
    // up as a different width.
    for (const char* text : {"iiiiiiiiii", "fifififi.f", "flflflfl.f", "ffiffiffil", "ffl ff fi "})
        if (dc.GetTextExtent(text).x != cell)
            return false;
    return true;
}

wxFont LogFont()
{
    for (const char* face :
         {"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "Courier New", "Courier"}) {
        const wxFont font(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE).FaceName(face));
        if (DrawsEveryCharacterApart(font))
            return font;
    }
    return wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE));
}

}  // namespace vantel
