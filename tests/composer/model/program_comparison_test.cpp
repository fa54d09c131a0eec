// The verify's comparison: what the controller gave back set against the lists.

#include "composer/model/program_comparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tramelo {

namespace {

std::string Raw(char digit)
{
    return std::string(1024, digit);
}

// Holds the special cases of the comparison: number 1 twice among the buttons, a serial command
// with two spaces, a speed for port 2 only, and a raw row 6 that holds just the all-F code of a
// new row and so counts as empty.
ProgramModel SampleProgram()
{
    ProgramModel program;
    program.Load({"B1 1 2", "B2 1 4", "B1 0 6", "M2 N3 D50", "N3 00FF00FF R 2", "C5 " + Raw('A'),
                  "C6 " + Raw('F'), "S4 PWR  ON", "V2 9600 1", "A12 00FF00FF", "R SSID Mi Red"});
    return program;
}

// The controller's lines after a write of the program: in read-back form, an empty raw
// slot left out.
ProgramLines WrittenLines(const ProgramModel& program)
{
    ProgramLines lines;
    for (const std::string& line : program.Lines(true))
        if (line.rfind("C6 ", 0) != 0)
            lines.push_back(ReadBackLine(line));
    return lines;
}

// Changes the first line equal to from, or removes it when to is empty. It returns void because
// ASSERT_NE leaves the function with a bare return, which also keeps an absent line from being
// dereferenced.
void Replace(ProgramLines& lines, const std::string& from, const std::string& to)
{
    const auto found = std::find(lines.begin(), lines.end(), from);
    ASSERT_NE(found, lines.end()) << from;
    if (to.empty())
        lines.erase(found);
    else
        *found = to;
}

}  // namespace

TEST(ProgramComparison, TellsEachDifferenceByListAndRow)
{
    // Rows are paired by number, with equal lines matched first. When "B1 1 2" becomes "B1 1 3",
    // the other button 1, "B1 0 6", still finds its own line, so the difference is told for row 1
    // and not for row 3.
    const struct {
        const char* name;
        std::function<void(ProgramLines&)> change;
        std::string expected;
    } cases[] = {
        {"the same program", [](ProgramLines&) {}, "igual"},
        {"the controller's own order",
         [](ProgramLines& lines) { std::reverse(lines.begin(), lines.end()); }, "igual"},
        {"a row that differs", [](ProgramLines& lines) { Replace(lines, "B2 1 4", "B2 1 5"); },
         "LISTA DE BOTONES, fila 2: en la lista «B2 1 4», en el controlador «B2 1 5»"},
        {"a row the controller lacks",
         [](ProgramLines& lines) { Replace(lines, "N3 00FF00FF R 2", ""); },
         "LISTA DE COMANDOS INFRARROJOS NEC, fila 1: el controlador no tiene «N3 00FF00FF R 2»"},
        {"a record only the controller has",
         [](ProgramLines& lines) { lines.push_back("A9 00FF00FE"); },
         "LISTA DE ALIAS INFRARROJOS: el controlador tiene además «A9 00FF00FE»"},
        // Numbers may repeat in a list: each row is matched once, the one left over is told.
        {"a repeated number", [](ProgramLines& lines) { Replace(lines, "B1 0 6", ""); },
         "LISTA DE BOTONES, fila 3: el controlador no tiene «B1 0 6»"},
        {"spaces of a serial command count",
         [](ProgramLines& lines) { Replace(lines, "S4 PWR  ON", "S4 PWR ON"); },
         "LISTA DE COMANDOS SERIAL, fila 1: en la lista «S4 PWR  ON», en el controlador "
         "«S4 PWR ON»"},
        // Port 1 has no speed and is not written: port 2 is the list's second row.
        {"a speed row after a port without speed",
         [](ProgramLines& lines) { Replace(lines, "V2 9600 1", "V2 4800 1"); },
         "LISTA DE VELOCIDADES SERIAL, fila 2: en la lista «V2 9600 1», en el controlador "
         "«V2 4800 1»"},
        {"a remote parameter",
         [](ProgramLines& lines) { Replace(lines, "R SSID Mi Red", "R SSID Otra"); },
         "LISTA DE PARÁMETROS REMOTOS, fila 4: en la lista «R SSID Mi Red», en el controlador "
         "«R SSID Otra»"},
        // A raw code is cut in the text; the empty slot of row 2 is no difference.
        {"a raw code",
         [](ProgramLines& lines) { Replace(lines, "C5 " + Raw('A'), "C5 " + Raw('B')); },
         "LISTA DE COMANDOS INFRARROJOS CRUDOS, fila 1: en la lista «C5 " + std::string(45, 'A') +
             "...», en el controlador «C5 " + std::string(45, 'B') + "...»"},
        {"several, lists in order and rows in order",
         [](ProgramLines& lines) {
             // The added record comes last in the controller's lines, yet it is told after the
             // button rows and before the macros: the report follows the order of the lists, with
             // rows first and extra records after them.
             lines.push_back("B7 0 0");
             Replace(lines, "B2 1 4", "");
             Replace(lines, "B1 1 2", "B1 1 3");
             Replace(lines, "M2 N3 D50", "");
         },
         "LISTA DE BOTONES, fila 1: en la lista «B1 1 2», en el controlador «B1 1 3»\n"
         "LISTA DE BOTONES, fila 2: el controlador no tiene «B2 1 4»\n"
         "LISTA DE BOTONES: el controlador tiene además «B7 0 0»\n"
         "LISTA DE MACROS, fila 1: el controlador no tiene «M2 N3 D50»"},
    };
    const ProgramModel program = SampleProgram();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so one change does not carry over into the next.
        ProgramLines controller = WrittenLines(program);
        c.change(controller);
        EXPECT_EQ(ComparisonText(CompareWithController(program, controller)), c.expected);
    }
}

// Serial commands and parameters may contain spaces that matter, so their lines are kept as they
// are. Elsewhere spaces only separate fields: runs become one and the trailing one goes, so a line
// of spaces ends up empty.
TEST(ProgramComparison, ReadBackLinesCollapseSpacesExceptSerialCommandsAndParameters)
{
    EXPECT_EQ(ReadBackLine("N1  5   A0 "), "N1 5 A0");
    EXPECT_EQ(ReadBackLine("S1  a  b"), "S1  a  b");
    EXPECT_EQ(ReadBackLine("R SSID  Mi  Red"), "R SSID  Mi  Red");
    EXPECT_EQ(ReadBackLine("   "), "");
}

}  // namespace tramelo
