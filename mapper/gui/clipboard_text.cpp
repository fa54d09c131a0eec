/*
 * Each call opens the clipboard through a locker that closes it again on every return path, and
 * text is converted between UTF-8 and wxString on the way.
 */
#include "mapper/gui/clipboard_text.h"

#include "suite/gui/utf8_text.h"

#include <wx/clipbrd.h>

namespace vistrel {

bool PutTextOnClipboard(const std::string& text)
{
    wxClipboardLocker clipboard;
    if (!clipboard)
        return false;
    // The clipboard takes ownership of the data object, so it is not deleted here.
    return wxTheClipboard->SetData(new wxTextDataObject(suite::ToWx(text)));
}

std::optional<std::string> TextOnClipboard()
{
    wxClipboardLocker clipboard;
    if (!clipboard || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT))
        return std::nullopt;
    wxTextDataObject data;
    if (!wxTheClipboard->GetData(data))
        return std::nullopt;
    return suite::ToUtf8(data.GetText());
}

}  // namespace vistrel
