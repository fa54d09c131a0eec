#pragma once
// The programs keep every text in UTF-8 (std::string); wx holds text in its own string type.
// These two are the only crossing between them.

#include <wx/string.h>

#include <string>
#include <string_view>

namespace suite {

inline wxString ToWx(std::string_view utf8)
{
    return wxString::FromUTF8(utf8.data(), utf8.size());
}

inline std::string ToUtf8(const wxString& text)
{
    return text.utf8_string();
}

}  // namespace suite
