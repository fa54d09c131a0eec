/*
 * Converts between program bytes and window text in two steps, with UTF-8 as the middle form.
 */
#include "composer/gui/ansi_text.h"

#include "composer/model/text_encoding.h"

namespace tramelo {

wxString AnsiToWx(const std::string& cp1252Text)
{
    return wxString::FromUTF8(Windows1252ToUtf8(cp1252Text));
}

std::string WxToAnsi(const wxString& text)
{
    return Utf8ToWindows1252(text.utf8_string());
}

}  // namespace tramelo
