#pragma once

#include <wx/string.h>

#include <string>

namespace vistrel {

// The model keeps every text in UTF-8; wx holds it in its own string type.
inline wxString ToWx(const std::string& utf8)
{
    return wxString::FromUTF8(utf8.data(), utf8.size());
}

inline std::string FromWx(const wxString& text)
{
    return text.utf8_string();
}

}  // namespace vistrel
