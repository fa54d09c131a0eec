// The controller's user interface on a terminal: where errors, notices and progress go, and how
// the progress line looks on a terminal and in a log.

#include <gtest/gtest.h>

#include <sstream>

#include "composer/cli/terminal_ui.h"

namespace {

using tramelo::TerminalUi;

struct Terminal {
    std::ostringstream out;
    std::ostringstream err;
    suite::CancelToken cancel;
};

// What a write of three lines shows: an erase notice, then one notice and one step per line.
void ShowWrite(tramelo::ControllerUi& ui)
{
    {
        // The handle dies at the brace, before any progress, so this notice belongs to no progress
        // line and gets a line of its own.
        const auto busy = ui.ShowBusy("Borrando (puede tardar hasta 20 seg)");
    }
    ui.ShowProgress(0, 3);
    for (const char* line : {"B1 1 2", "M2 N3", "N3 00FF00FF"}) {
        const auto busy = ui.ShowBusy(line);
        // Reported between a line's notice and its step, so the error arrives while the progress
        // line is still open.
        if (std::string(line) == "M2 N3")
            ui.ShowError("error de sintaxis en crudo C9");
        // The first letter gives the step: B 1, M 2, N 3, shown as 33, 66 and 100 per cent,
        // rounded down.
        ui.ShowProgress(line[0] == 'B' ? 1 : line[0] == 'M' ? 2 : 3, 3);
    }
    {
        const auto busy = ui.ShowBusy("Habilitando WIFI");
    }
}

}  // namespace

TEST(TerminalUi, OnATerminalTheProgressLineIsRewrittenInPlaceAndErrorsBreakIt)
{
    Terminal terminal;
    TerminalUi ui(terminal.out, terminal.err, true, terminal.cancel);
    ShowWrite(ui);
    // Each redraw starts with a carriage return and has no line break. The blank after M2 N3
    // covers the last character of the longer B1 1 2 drawn before it; after the error the line
    // starts afresh and needs none.
    EXPECT_EQ(terminal.out.str(),
              "Borrando (puede tardar hasta 20 seg)\n"
              "\rProgreso: 0 de 3 (0%)"
              "\rProgreso: 0 de 3 (0%)  B1 1 2"
              "\rProgreso: 1 de 3 (33%)  B1 1 2"
              "\rProgreso: 1 de 3 (33%)  M2 N3 \n"  // the error ends the line
              "\rProgreso: 2 de 3 (66%)  M2 N3"
              "\rProgreso: 2 de 3 (66%)  N3 00FF00FF"
              "\rProgreso: 3 de 3 (100%)  N3 00FF00FF\n"
              "Habilitando WIFI\n");
    EXPECT_EQ(terminal.err.str(), "tramelo-cli: error de sintaxis en crudo C9\n");
    EXPECT_EQ(ui.ErrorCount(), 1u);
}

TEST(TerminalUi, InALogProgressIsPlainLinesAtTheStartEveryTenthAndTheEnd)
{
    Terminal terminal;
    TerminalUi ui(terminal.out, terminal.err, false, terminal.cancel);
    ShowWrite(ui);
    // The notices given during the write are left out of a log, and with three steps each one
    // passes a new tenth.
    EXPECT_EQ(terminal.out.str(),
              "Borrando (puede tardar hasta 20 seg)\n"
              "Progreso: 0 de 3 (0%)\n"
              "Progreso: 1 de 3 (33%)\n"
              "Progreso: 2 de 3 (66%)\n"
              "Progreso: 3 de 3 (100%)\n"
              "Habilitando WIFI\n");

    // A tenth of 544 is 54.4, so a tenth can fall between two steps and must still give just one
    // line.
    Terminal many;
    TerminalUi manyUi(many.out, many.err, false, many.cancel);
    for (std::size_t done = 0; done <= 544; ++done)
        manyUi.ShowProgress(done, 544);
    std::size_t lines = 0;
    for (const char c : many.out.str())
        lines += c == '\n';
    EXPECT_EQ(lines, 11u) << many.out.str();  // 0%, every tenth, 100%
}

TEST(TerminalUi, NoticesOutsideAWriteOrReadAreStatusLines)
{
    Terminal terminal;
    TerminalUi ui(terminal.out, terminal.err, true, terminal.cancel);
    {
        // Both handles are alive at once and are released in reverse order; neither release writes
        // anything.
        const auto writing = ui.ShowBusy("Grabando QTR . . .");
        const auto testing = ui.ShowBusy("Probando . . .");
    }
    ui.ShowError("hardware not found");
    EXPECT_EQ(terminal.out.str(), "Grabando QTR . . .\nProbando . . .\n");
    EXPECT_EQ(terminal.err.str(), "tramelo-cli: hardware not found\n");
}

// A program line or a controller's answer holding terminal controls: shown escaped, line
// breaks of the program's own messages kept.
TEST(TerminalUi, ControlBytesFromOutsideAreShownEscaped)
{
    Terminal terminal;
    TerminalUi ui(terminal.out, terminal.err, true, terminal.cancel);
    ui.ShowError("Error de sintaxis:\n\x1b]0;pwned\x07\x1b[2J");
    ui.ShowStatus("QTR512 \x1b[31mrojo");
    // Opens a progress line, so that the notice below is tested as a part of it, not as a status
    // line.
    ui.ShowProgress(0, 1);
    {
        // Split because a hex escape takes in every hex digit after it: in one piece it would
        // swallow the 2 as well.
        const auto busy = ui.ShowBusy(
            "B1 \x9b"
            "2J");
    }
    const std::string shown = terminal.out.str() + terminal.err.str();
    EXPECT_EQ(shown.find('\x1b'), std::string::npos) << shown;
    EXPECT_EQ(shown.find('\x07'), std::string::npos) << shown;
    EXPECT_EQ(shown.find('\x9b'), std::string::npos) << shown;
    EXPECT_EQ(terminal.err.str(), "tramelo-cli: Error de sintaxis:\n\\x1b]0;pwned\\x07\\x1b[2J\n");
    EXPECT_NE(terminal.out.str().find("QTR512 \\x1b[31mrojo\n"), std::string::npos);
}
