// What tramelo-cli writes for a terminal: a program line or a controller's answer holding
// terminal controls is shown escaped, the line breaks of the program's own messages kept.

#include "composer/cli/terminal_text.h"

#include <gtest/gtest.h>

TEST(TerminalText, ControlBytesFromOutsideAreShownEscapedAndLineBreaksKept)
{
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Error de sintaxis:\n\x1b]0;pwned\x07\x1b[2J",
         "Error de sintaxis:\n\\x1b]0;pwned\\x07\\x1b[2J"},
        {"QTR512 \x1b[31mrojo", "QTR512 \\x1b[31mrojo"},
        {"B1 \x9b"
         "2J",
         "B1 \\x9b2J"},
        {"Grabación cancelada: el controlador quedó con un programa incompleto.\nGrabe",
         "Grabación cancelada: el controlador quedó con un programa incompleto.\nGrabe"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tramelo::TerminalText(c.text), c.shown) << c.text;
}
