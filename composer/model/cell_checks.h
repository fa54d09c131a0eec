#pragma once
// The seven cell checks every list applies before a program is saved, written to the
// controller or tested. They work on a cell's text as Windows-1252 bytes (the grid converts
// its wxString with Utf8ToWindows1252 first); their messages are UTF-8.
// They only decide and build the message; whoever shows it moves the focus, so the grid and a
// command line agree.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tramelo {

enum class CheckKind {
    Label,       // letters with Ñ/ñ, digits, "_", "+", "-", space; may be empty
    Number,      // decimal digits; may be empty
    Choice,      // one of the allowed values, exactly
    NumberList,  // digits and spaces; may be empty
    Code,        // exactly 8 hexadecimal digits
    Ip,          // digits and dots; may be empty
    NoSpaces,    // no space character
};

/// One check as a list applies it to a cell: its kind and, for Choice, the allowed values.
struct CellCheck {
    CheckKind kind = CheckKind::Label;
    std::vector<std::string> choices;  // Windows-1252 cell texts, compared byte for byte
};

/// The full user message when the text fails ("Error de sintaxis:\n" + the check's own text),
/// else none.
std::optional<std::string> CheckFailure(const CellCheck& check, std::string_view text);

}  // namespace tramelo
