#include "composer/model/cell_checks.h"

#include <gtest/gtest.h>

namespace tramelo {

namespace {

struct CheckCase {
    CellCheck check;
    std::string text;
    bool passes;
};

const std::vector<std::string> YesNo = {"Y", "N", "y", "n"};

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
    }
    return "?";
}

}  // namespace

TEST(CellChecks, AcceptAndRefuseTheRightTexts)
{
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
        {{CheckKind::NoSpaces, {}}, "Casa_1\t", true},
        {{CheckKind::NoSpaces, {}}, "Mi Casa", false},
        {{CheckKind::NoSpaces, {}}, " ", false},
    };
    for (const CheckCase& c : cases)
        EXPECT_EQ(!CheckFailure(c.check, c.text).has_value(), c.passes)
            << Named(c.check.kind) << " on \"" << c.text << "\"";
}

TEST(CellChecks, MessagesAreExact)
{
    const std::vector<std::pair<CellCheck, std::string>> refusals = {
        {{CheckKind::Label, {}}, "Error de sintaxis:\ncaracter no permitido"},
        {{CheckKind::Number, {}}, "Error de sintaxis:\nnúmero no válido"},
        {{CheckKind::Choice, YesNo}, "Error de sintaxis:\nvalor no permitido"},
        {{CheckKind::NumberList, {}}, "Error de sintaxis:\nvalor no permitido"},
        {{CheckKind::Code, {}}, "Error de sintaxis:\ncodigo no válido"},
        {{CheckKind::Ip, {}}, "Error de sintaxis:\nip no válida"},
        {{CheckKind::NoSpaces, {}}, "Error de sintaxis:\nno se permiten espacios"},
    };
    for (const auto& [check, message] : refusals)
        EXPECT_EQ(CheckFailure(check, "x y,"), message);
    EXPECT_EQ(CheckFailure({CheckKind::Number, {}}, "12"), std::nullopt);
}

}  // namespace tramelo
