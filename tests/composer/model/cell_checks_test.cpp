/*
 * Cell texts are run through CheckFailure, which returns the message that refuses a text or
 * nothing when it passes, and through EntryFailure, the milder check used while typing. One table
 * settles which texts pass, the next the exact messages, and the last the control characters,
 * where both functions must answer alike. A CellCheck pairs a kind with its list of allowed
 * values, which is filled in for choices and left empty for the other kinds.
 */
#include "composer/model/cell_checks.h"

#include <gtest/gtest.h>

#include <tuple>

namespace tramelo {

namespace {

struct CheckCase {
    CellCheck check;
    std::string text;
    bool passes;
};

// Both cases are listed because a choice is compared exactly: y passes only because it is here,
// and "Y " with its space does not.
const std::vector<std::string> YesNo = {"Y", "N", "y", "n"};

// Gives the kind a readable name in failure output. The switch has no default, so a compiler that
// warns about unhandled enumerators can point out a new kind; the last return serves values
// outside the enumeration.
std::string Named(CheckKind kind)
{
    switch (kind) {
        case CheckKind::Label:
            return "Label";
        case CheckKind::Number:
            return "Number";
        case CheckKind::Choice:
            return "Choice";
        case CheckKind::NumberList:
            return "NumberList";
        case CheckKind::Code:
            return "Code";
        case CheckKind::Ip:
            return "Ip";
        case CheckKind::NoSpaces:
            return "NoSpaces";
        case CheckKind::FreeText:
            return "FreeText";
        case CheckKind::RowNumber:
            return "RowNumber";
    }
    return "?";
}

}  // namespace

TEST(CellChecks, AcceptAndRefuseTheRightTexts)
{
    // Empty text is refused for Choice, Code and RowNumber and passes for the other kinds. Code
    // wants exactly eight hexadecimal digits in either case. Ip looks only at the characters,
    // digits and dots, so "..." and "999.1.2" pass. The literals with \xF1 and \xB1 are split in
    // two because a hexadecimal escape takes every hexadecimal digit after it, and the a of "al"
    // would be swallowed as one.
    const std::vector<CheckCase> cases = {
        {{CheckKind::Label, {}}, "", true},
        {{CheckKind::Label, {}}, "Sala TV_1+-", true},
        {{CheckKind::Label, {}}, "Power", true},
        {{CheckKind::Label, {}},
         "Se\xF1"
         "al \xD1",
         true},  // ñ and Ñ as Windows-1252 bytes
        {{CheckKind::Label, {}},
         "Se\xC3\xB1"
         "al",
         false},                                    // the same word in UTF-8 is not a label
        {{CheckKind::Label, {}}, "m\xE1s", false},  // á
        {{CheckKind::Label, {}}, "a,b", false},
        {{CheckKind::Label, {}}, "a|b", false},
        {{CheckKind::Label, {}}, "a\tb", false},
        {{CheckKind::Number, {}}, "", true},
        {{CheckKind::Number, {}}, "0123456789", true},
        {{CheckKind::Number, {}}, "1 2", false},
        {{CheckKind::Number, {}}, "-1", false},
        {{CheckKind::Number, {}}, "7a", false},
        {{CheckKind::Choice, YesNo}, "y", true},
        {{CheckKind::Choice, YesNo}, "Yes", false},
        {{CheckKind::Choice, YesNo}, "S", false},
        {{CheckKind::Choice, YesNo}, "", false},
        {{CheckKind::Choice, YesNo}, "Y ", false},
        {{CheckKind::Choice, {"PULSADO", "RETENIDO"}}, "RETENIDO", true},
        {{CheckKind::NumberList, {}}, "", true},
        {{CheckKind::NumberList, {}}, " 2 3 ", true},
        {{CheckKind::NumberList, {}}, "2,3", false},
        {{CheckKind::NumberList, {}}, "1;2", false},
        {{CheckKind::Code, {}}, "1234abcd", true},
        {{CheckKind::Code, {}}, "1234ABCD", true},
        {{CheckKind::Code, {}}, "", false},
        {{CheckKind::Code, {}}, "1234ABC", false},
        {{CheckKind::Code, {}}, "1234ABCDE", false},
        {{CheckKind::Code, {}}, "1234ABCG", false},
        {{CheckKind::Ip, {}}, "", true},
        {{CheckKind::Ip, {}}, "...", true},
        {{CheckKind::Ip, {}}, "999.1.2", true},
        {{CheckKind::Ip, {}}, "10.0.0.1 ", false},
        {{CheckKind::Ip, {}}, "a.b", false},
        {{CheckKind::NoSpaces, {}}, "", true},
        {{CheckKind::NoSpaces, {}}, "Casa_1", true},
        {{CheckKind::NoSpaces, {}}, "Casa_1\t", false},  // a control character
        {{CheckKind::NoSpaces, {}}, "Mi Casa", false},
        {{CheckKind::NoSpaces, {}}, " ", false},
        {{CheckKind::FreeText, {}}, "", true},
        {{CheckKind::FreeText, {}}, "PWR ON, at all|\xF1", true},
        {{CheckKind::FreeText, {}}, "MUTE ON\nVOL 0", false},
        {{CheckKind::FreeText, {}}, "A\x7F", false},
        {{CheckKind::RowNumber, {}}, "7", true},
        {{CheckKind::RowNumber, {}}, "", false},
        {{CheckKind::RowNumber, {}}, " ", false},
        {{CheckKind::RowNumber, {}}, "7a", false},
    };
    // No message means accepted, hence the negation before the comparison with passes.
    for (const CheckCase& c : cases)
        EXPECT_EQ(!CheckFailure(c.check, c.text).has_value(), c.passes)
            << Named(c.check.kind) << " on \"" << c.text << "\"";
}

TEST(CellChecks, MessagesAreExact)
{
    // FreeText is left out because the text used below, which has letters, a space and a comma, is
    // valid for it. Every kind in this table refuses that text for one reason or another.
    const std::vector<std::pair<CellCheck, std::string>> refusals = {
        {{CheckKind::Label, {}}, "Error de sintaxis:\ncaracter no permitido"},
        {{CheckKind::Number, {}}, "Error de sintaxis:\nnúmero no válido"},
        {{CheckKind::Choice, YesNo}, "Error de sintaxis:\nvalor no permitido"},
        {{CheckKind::NumberList, {}}, "Error de sintaxis:\nvalor no permitido"},
        {{CheckKind::Code, {}}, "Error de sintaxis:\ncodigo no válido"},
        {{CheckKind::Ip, {}}, "Error de sintaxis:\nip no válida"},
        {{CheckKind::NoSpaces, {}}, "Error de sintaxis:\nno se permiten espacios"},
        {{CheckKind::RowNumber, {}}, "Error de sintaxis:\nnúmero no válido"},
    };
    // An empty optional never equals a string, so a check that wrongly lets the text through fails
    // here as well.
    for (const auto& [check, message] : refusals)
        EXPECT_EQ(CheckFailure(check, "x y,"), message);
    EXPECT_EQ(CheckFailure({CheckKind::Number, {}}, "12"), std::nullopt);
    // An empty row number has a message of its own, apart from the one for a text that is not a
    // number.
    EXPECT_EQ(CheckFailure({CheckKind::RowNumber, {}}, ""), "falta el número");
}

// A line ends at CR or LF: a cell holding one would be saved as two lines and read back as
// something else. Every check refuses control characters first, naming the one it found.
TEST(CellChecks, ControlCharactersAreRefusedByNameUnderEveryCheck)
{
    // The message is the usual one of the kind, then a colon and the name of the character. Line
    // feed, carriage return and tab have words; others are shown by code, as 0x1B. "1\n" under
    // RowNumber thus gives "número no válido: salto de línea". The string with a zero byte is
    // built with its length, 3, since a plain literal would end at the zero.
    const std::vector<std::tuple<CellCheck, std::string, std::string>> cases = {
        {{CheckKind::FreeText, {}},
         "MUTE ON\nVOL 0",
         "Error de sintaxis:\ncaracter no permitido: salto de línea"},
        {{CheckKind::FreeText, {}},
         "MUTE ON\r",
         "Error de sintaxis:\ncaracter no permitido: retorno de carro"},
        {{CheckKind::Label, {}},
         "Sala\tTV",
         "Error de sintaxis:\ncaracter no permitido: tabulador"},
        {{CheckKind::FreeText, {}},
         std::string("A\0B", 3),
         "Error de sintaxis:\ncaracter no permitido: carácter de control 0x00"},
        {{CheckKind::NoSpaces, {}},
         "Casa\x1B",
         "Error de sintaxis:\nno se permiten espacios: carácter de control 0x1B"},
        {{CheckKind::RowNumber, {}}, "1\n", "Error de sintaxis:\nnúmero no válido: salto de línea"},
        {{CheckKind::Choice, YesNo},
         "Y\x7F",
         "Error de sintaxis:\nvalor no permitido: carácter de control 0x7F"},
    };
    for (const auto& [check, text, message] : cases) {
        EXPECT_EQ(CheckFailure(check, text), message) << Named(check.kind);
        // Typing and saving must give the same words for a control character, so both functions
        // are compared with one message.
        EXPECT_EQ(EntryFailure(check, text), message) << Named(check.kind);
    }
    // While typing, only what a line cannot hold is refused: the rest waits for the save.
    EXPECT_EQ(EntryFailure({CheckKind::Code, {}}, "12"), std::nullopt);
    // CheckFailure answers the same empty number with "falta el número"; a cell still being filled
    // in has to be allowed to be empty.
    EXPECT_EQ(EntryFailure({CheckKind::RowNumber, {}}, ""), std::nullopt);
}

}  // namespace tramelo
