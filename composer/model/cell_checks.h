#pragma once
// The seven cell checks every list applies before a program is saved, written to the
// controller or tested. They work on a cell's text as Windows-1252 bytes (the grid converts
// its wxString with Utf8ToWindows1252 first); their messages are UTF-8.
// The grid-bound CellValidator moves the focus and current cell and then throws; the pure
// checks here only decide and build the message, so the grid and a command line agree.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// A failed cell check. what() is the whole user text: "Error de sintaxis:\n" + the check's text.
class SintaxErrorException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The prefix of every check's message (the line break is part of it).
inline constexpr std::string_view SintaxErrorPrefix = "Error de sintaxis:\n";

enum class CheckKind {
    Label,       // CheckLabel: letters with Ñ/ñ, digits, "_", "+", "-", space; may be empty
    Number,      // CheckNumber: decimal digits; may be empty
    Choice,      // CheckChoice: one of the allowed values, exactly
    NumberList,  // CheckNumberList: digits and spaces; may be empty
    Code,        // CheckCode: exactly 8 hexadecimal digits
    Ip,          // CheckIp: digits and dots; may be empty
    NoSpaces,    // CheckNoSpaces: no space character
};

/// One check as a list applies it to a cell: its kind and, for Choice, the allowed values.
struct CellCheck {
    CheckKind kind = CheckKind::Label;
    std::vector<std::string> choices;  // Windows-1252 cell texts, compared byte for byte
};

/// The check's own text, without the prefix ("caracter no permitido", ...).
std::string_view CheckText(CheckKind kind);

/// Whether the text passes the check.
bool Passes(const CellCheck& check, std::string_view text);

/// The full user message when the text fails ("Error de sintaxis:\n" + check text), else none.
std::optional<std::string> CheckFailure(const CellCheck& check, std::string_view text);

/// Throws SintaxErrorException with the full message when the text fails the check.
void ApplyCheck(const CellCheck& check, std::string_view text);

// The seven checks one by one, throwing SintaxErrorException on failure.
void CheckLabelText(std::string_view text);
void CheckNumberText(std::string_view text);
void CheckChoiceText(std::string_view text, const std::vector<std::string>& allowed);
void CheckNumberListText(std::string_view text);
void CheckCodeText(std::string_view text);
void CheckIpText(std::string_view text);
void CheckNoSpacesText(std::string_view text);
