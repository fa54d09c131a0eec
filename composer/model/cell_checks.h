#pragma once
// The cell checks every list applies before a program is saved, written to the controller or
// tested. They work on a cell's text as Windows-1252 bytes (the grid converts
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
    FreeText,    // any text; may be empty (the columns that take free text)
    RowNumber,   // decimal digits, not empty: the number by which a line names its row
};

// Under every check, a cell holds no control character (bytes 0x00-0x1F and 0x7F): a line
// ends at CR or LF, so such a cell would be saved as two lines and read back as something
// else, and the controller takes the other control bytes for its own.

/// One check as a list applies it to a cell: its kind and, for Choice, the allowed values.
struct CellCheck {
    CheckKind kind = CheckKind::Label;
    std::vector<std::string> choices;  // Windows-1252 cell texts, compared byte for byte
};

/// The full user message when the text fails ("Error de sintaxis:\n" + the check's own text,
/// then ": " and the name of a control character when that is what fails), else none. An
/// empty row number fails with "falta el número" alone: nothing is wrong in what was typed.
std::optional<std::string> CheckFailure(const CellCheck& check, std::string_view text);

/// What is refused while a cell is typed or pasted: the message CheckFailure gives for the
/// text's first control character, else none. The other checks wait for the save, as the
/// user may still be half-way through a value.
std::optional<std::string> EntryFailure(const CellCheck& check, std::string_view text);

/// The free-text check, for the columns without a check of their own.
const CellCheck& FreeTextCheck();

}  // namespace tramelo
