/*
 * Checks the search through a program's cells. CellContains decides whether one cell matches a
 * text under the options, and FindInProgram walks the cells in program order from a starting
 * place, wraps round, and gives the place of the next match or nothing. The walks share the
 * program built by Sample, so the expected places depend on its rows.
 */
#include "composer/model/program_find.h"

#include <gtest/gtest.h>

namespace tramelo {

namespace {

// The NEC code is in upper case and the alias code in lower case, so a search that ignores case
// meets both. Label lines fill column 0 of their row, and "Mi Red" is one value with a space
// inside.
ProgramModel Sample()
{
    ProgramModel program;
    program.Load({"B1 1 2", "QBL1|Power", "B7 0 3",
                  "QBL7|Se\xF1"
                  "al TV",
                  "N3 00FF00FF R 2", "QNL3|Tele", "S4 PWR ON", "QSL4|Proyector", "A12 00ff00ff",
                  "QAL12|Sala", "R SSID Mi Red"});
    return program;
}

}  // namespace

TEST(CellContains, MatchesUnderTheOptions)
{
    struct Case {
        const char* cell;
        const char* text;
        FindOptions options;
        bool found;
    };
    // Case is ignored unless asked for, also for Ñ. With wholeWord a letter, digit or underscore
    // beside the match spoils it: "ON" is found in "PWR ON" but not in "PWR ONE". An empty text
    // matches nothing.
    const Case cases[] = {
        {"Power", "pow", {}, true},
        {"Power", "pow", {.matchCase = true}, false},
        {"Power", "Pow", {.matchCase = true}, true},
        {"SE\xD1"
         "AL",
         "se\xF1"
         "al",
         {},
         true},                          // Ñ and ñ
        {"Sal\xE1", "sala", {}, false},  // accents count
        {"00FF00FF", "ff00", {}, true},
        {"PWR ON", "ON", {.wholeWord = true}, true},
        {"PWR ONE", "ON", {.wholeWord = true}, false},
        {"BOTON_1", "BOTON", {.wholeWord = true}, false},
        {"12", "1", {.wholeWord = true}, false},
        {"1", "1", {.wholeWord = true}, true},
        {"abc", "", {}, false},
        {"ab", "abc", {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellContains(c.cell, c.text, c.options), c.found) << c.cell << " / " << c.text;
}

TEST(FindInProgram, WalksEveryMatchInProgramOrderAndComesBack)
{
    const ProgramModel program = Sample();
    // "00FF00FF" is the NEC code and the alias code; "1" also matches several numbers.
    auto first = FindInProgram(program, "00ff00ff", std::nullopt, {});
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, (CellPlace{ListKind::NecCommands, 0, 2}));
    auto second = FindInProgram(program, "00ff00ff", first, {});
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, (CellPlace{ListKind::IrAliases, 0, 2}));
    EXPECT_EQ(FindInProgram(program, "00ff00ff", second, {}), first) << "round to the start";

    FindOptions backwards;
    backwards.forward = false;
    // Backwards from the first match there is none before it, so the walk wraps to the last one;
    // without a starting place it begins at the end and meets the same cell.
    EXPECT_EQ(FindInProgram(program, "00ff00ff", first, backwards), second);
    EXPECT_EQ(FindInProgram(program, "00ff00ff", std::nullopt, backwards), second);
}

TEST(FindInProgram, FindsLabelsNumbersCommandsAndParameterValues)
{
    const ProgramModel program = Sample();
    struct Case {
        const char* text;
        CellPlace place;
    };
    // Each place is list, row, column. "7" is found as the number of the second button, in row 1,
    // since no cell before it holds that digit; the parameter names sit in column 0 and their
    // values in column 1.
    const Case cases[] = {
        {"se\xF1"
         "al",
         {ListKind::Buttons, 1, 0}},
        {"7", {ListKind::Buttons, 1, 1}},
        {"pwr", {ListKind::SerialCommands, 0, 2}},
        {"proyector", {ListKind::SerialCommands, 0, 0}},
        {"mi red", {ListKind::RemoteParameters, 3, 1}},
        {"INSTALACION", {ListKind::RemoteParameters, 1, 0}},
    };
    for (const Case& c : cases) {
        const auto found = FindInProgram(program, c.text, std::nullopt, {});
        ASSERT_TRUE(found) << c.text;
        EXPECT_EQ(*found, c.place) << c.text;
    }
}

TEST(FindInProgram, TheCurrentCellIsLookedAtLastAndAbsentTextIsNotFound)
{
    const ProgramModel program = Sample();
    const CellPlace tele{ListKind::NecCommands, 0, 0};
    // The walk goes all the way round before it tries the starting cell, so a single match is
    // found again instead of being reported as absent.
    EXPECT_EQ(FindInProgram(program, "tele", tele, {}), tele) << "the only match";
    EXPECT_FALSE(FindInProgram(program, "nada de esto", tele, {}));
    EXPECT_FALSE(FindInProgram(program, "", std::nullopt, {}));
    EXPECT_FALSE(FindInProgram(ProgramModel(), "x", std::nullopt, {}));
}

}  // namespace tramelo
