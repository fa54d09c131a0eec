#include "ansi_text.h"

#include <array>

namespace {
// Windows-1252 differs from Latin-1 only in 0x80-0x9F. The five codes Windows leaves
// unassigned keep their own value so that any byte read from a file is written back unchanged.
constexpr std::array<wchar_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char AnsiByte(wxUniChar character)
{
    const auto code = character.GetValue();
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return char(code);
    for (std::size_t i = 0; i < High.size(); ++i)
        if (wxUniChar::value_type(High[i]) == code)
            return char(0x80 + i);
    return '?';
}
}  // namespace

wxString AnsiToWx(const std::string& cp1252Text)
{
    wxString text;
    text.reserve(cp1252Text.size());
    for (const unsigned char byte : cp1252Text)
        text += wxUniChar(byte >= 0x80 && byte < 0xA0 ? High[byte - 0x80] : wchar_t(byte));
    return text;
}

std::string WxToAnsi(const wxString& text)
{
    std::string bytes;
    bytes.reserve(text.length());
    for (const wxUniChar character : text)
        bytes += AnsiByte(character);
    return bytes;
}
