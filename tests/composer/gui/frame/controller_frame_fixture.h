#pragma once
// A real Tramelo frame talking to the simulated QTR512 on a pseudo-terminal (or to no
// controller at all), with the controller's time-outs shortened for tests.

#include "tests/composer/gui/frame/frame_fixture.h"
#include "tools/composer/qtr512-sim/sim_process.h"

#include <algorithm>
#include <cstdlib>

namespace tramelo {

using sim::SimulatorProcess;

// A raw code of 512 bytes whose first byte is not 0xFF (an empty slot reads back as nothing).
inline std::string RawCode()
{
    static const char digits[] = "0123456789ABCDEF";
    std::string code;
    for (unsigned i = 0; i < 512; ++i) {
        const unsigned byte = (i * 7 + 3) % 0xF0;
        code += digits[byte >> 4];
        code += digits[byte & 0xF];
    }
    return code;
}

inline std::vector<std::string> ProgramWithRawCode()
{
    std::vector<std::string> program = ValidProgram;
    for (std::string& line : program)
        if (line.rfind("C5 ", 0) == 0)
            line = "C5 " + RawCode();
    return program;
}

inline long CountOf(const std::vector<std::string>& commands, const std::string& command)
{
    return std::count(commands.begin(), commands.end(), command);
}

class ControllerFrameTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The controller's time-outs, with a silent controller costing 1.5 s instead of 10 s.
        frame->Controller().SetTimeouts(LinkTimeouts{100, 1500, 100});
    }

    void TearDown() override
    {
        simulator.reset();
        MainWindowTest::TearDown();
    }

    /// Quick erase and learning keep the tests short; the protocol is the same. `more` adds
    /// options (a paced line, a slower erase).
    void StartSimulator(std::vector<std::string> more = {})
    {
        std::vector<std::string> options{"--erase-ms", "100", "--learn-ms", "200"};
        options.insert(options.end(), more.begin(), more.end());
        simulator = std::make_unique<SimulatorProcess>(QTR512_SIM_EXECUTABLE, options);
    }

    static void NoController() { setenv("TRAMELO_SERIAL_PORTS", "", 1); }

    std::vector<std::string> SimCommands() const { return simulator->Commands(); }

    /// What the status bar tells.
    wxString Status() { return frame->GetStatusBar()->GetStatusText(0); }

    /// Scrolls the list area so that the list is on screen, for clicks on its cells.
    void BringIntoView(ListKind kind)
    {
        wxScrolledWindow* area = frame->ListArea();
        int x = 0;
        int y = 0;
        area->CalcUnscrolledPosition(List(kind).GetPosition().x, List(kind).GetPosition().y, &x,
                                     &y);
        area->Scroll(0, y / 10);
        YieldToUi();
    }

    void ClickCell(ListKind kind, int row, int col)
    {
        BringIntoView(kind);
        ClickGridCell(Grid(kind), row, col);
    }

    /// An alias row with a number and no code yet, as the user adds it.
    void NewAlias(const char* number)
    {
        List(ListKind::IrAliases).AppendRow();
        Grid(ListKind::IrAliases)->SetCellValue(Rows(ListKind::IrAliases) - 1, 1, number);
    }

    std::unique_ptr<SimulatorProcess> simulator;
};

}  // namespace tramelo
