/*
 * Decides whether a cell's text is acceptable and words the refusal. CheckFailure runs
 * EntryFailure first, then handles the empty row number, then asks Passes for the rule of the
 * check's kind. EntryFailure also serves alone during typing, so a control character gets the same
 * message at both moments. Cell texts are tested byte by byte, while the messages are UTF-8.
 */
#include "composer/model/cell_checks.h"

#include <algorithm>
#include <cstdio>

namespace tramelo {

namespace {

// The prefix of every check's message (the line break is part of it).
constexpr std::string_view SyntaxErrorPrefix = "Error de sintaxis:\n";

// Plain char may be signed, so the two letter bytes are cast to char as well: 0xD1 as an int is
// 209, a value a signed char never has.
bool IsLabelChar(char c)
{
    // The label alphabet, with Ñ and ñ as their Windows-1252 bytes.
    if (c == static_cast<char>(0xD1) || c == static_cast<char>(0xF1))
        return true;
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '+' || c == '-' || c == ' ';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

template <typename Predicate>
bool AllOf(std::string_view text, Predicate accepted)
{
    // An empty text gives true, which is why the kinds that rest on this test alone accept an
    // empty cell.
    return std::all_of(text.begin(), text.end(), accepted);
}

// The check's own text, without the prefix.
std::string_view CheckText(CheckKind kind)
{
    switch (kind) {
        case CheckKind::Label:
            return "caracter no permitido";
        case CheckKind::Number:
            return "número no válido";
        case CheckKind::Choice:
            return "valor no permitido";
        case CheckKind::NumberList:
            return "valor no permitido";
        case CheckKind::Code:
            return "codigo no válido";
        case CheckKind::Ip:
            return "ip no válida";
        case CheckKind::NoSpaces:
            return "no se permiten espacios";
        case CheckKind::FreeText:
            return "caracter no permitido";
        case CheckKind::RowNumber:
            return "número no válido";
    }
    // Every kind has its case above, so this is reached just for a value outside the enumeration.
    return "valor no permitido";
}

bool Passes(const CellCheck& check, std::string_view text)
{
    switch (check.kind) {
        case CheckKind::Label:
            return AllOf(text, IsLabelChar);
        case CheckKind::Number:
            return AllOf(text, IsDigit);
        case CheckKind::Choice:
            // The comparison is exact, so "r" does not match "R", and an empty list of choices
            // refuses every text.
            return std::find(check.choices.begin(), check.choices.end(), text) !=
                   check.choices.end();
        case CheckKind::NumberList:
            return AllOf(text, [](char c) { return IsDigit(c) || c == ' '; });
        case CheckKind::Code:
            return text.size() == 8 && AllOf(text, IsHexDigit);
        case CheckKind::Ip:
            return AllOf(text, [](char c) { return IsDigit(c) || c == '.'; });
        case CheckKind::NoSpaces:
            // Tabs and line breaks need no test here, because CheckFailure has already refused
            // them through EntryFailure.
            return text.find(' ') == std::string_view::npos;
        case CheckKind::FreeText:
            return true;
        case CheckKind::RowNumber:
            return !text.empty() && AllOf(text, IsDigit);
    }
    return false;
}

bool IsControlCharacter(char c)
{
    // Without the cast, a signed char holding Ñ (0xD1) would be -47, below 0x20, and the letter
    // would be refused as a control character.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// How the user reads a control character that cannot be typed or seen.
std::string ControlCharacterName(char c)
{
    switch (c) {
        case '\n':
            return "salto de línea";
        case '\r':
            return "retorno de carro";
        case '\t':
            return "tabulador";
        default: {
            char code[8];
            // Escape, for example, becomes "0x1B": four characters and the terminator, within the
            // eight of the buffer.
            std::snprintf(code, sizeof code, "0x%02X", unsigned(static_cast<unsigned char>(c)));
            return std::string("carácter de control ") + code;
        }
    }
}

std::string MessageFor(const CellCheck& check)
{
    std::string message(SyntaxErrorPrefix);
    message += CheckText(check.kind);
    return message;
}

}  // namespace

std::optional<std::string> EntryFailure(const CellCheck& check, std::string_view text)
{
    const auto control = std::find_if(text.begin(), text.end(), IsControlCharacter);
    if (control == text.end())
        return std::nullopt;
    // A tab in a label gives "caracter no permitido: tabulador" after the prefix; further control
    // characters are not reported.
    return MessageFor(check) + ": " + ControlCharacterName(*control);
}

std::optional<std::string> CheckFailure(const CellCheck& check, std::string_view text)
{
    // This must come first: Passes accepts any free text, and for other kinds the message would
    // not name the character.
    if (auto failure = EntryFailure(check, text))
        return failure;
    // Passes would refuse the empty text too, but with the message for a wrong number.
    if (check.kind == CheckKind::RowNumber && text.empty())
        return "falta el número";
    if (Passes(check, text))
        return std::nullopt;
    return MessageFor(check);
}

const CellCheck& FreeTextCheck()
{
    // Passes accepts everything for this kind, so a control character is the one thing that can
    // fail.
    static const CellCheck check{CheckKind::FreeText, {}};
    return check;
}

}  // namespace tramelo
