// The controller commands of the frame and the lists' "Probar" and "Aprender" cells, against
// the simulated QTR512 on a pseudo-terminal (or against no controller at all).

#include "app_controller.h"
#include "frame_fixture.h"
#include "sim_process.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A raw code of 512 bytes whose first byte is not 0xFF (an empty slot reads back as nothing).
std::string RawCode()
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

std::vector<std::string> ProgramWithRawCode()
{
    std::vector<std::string> program = ValidProgram;
    for (std::string& line : program)
        if (line.rfind("C5 ", 0) == 0)
            line = "C5 " + RawCode();
    return program;
}

long CountOf(const std::vector<std::string>& commands, const std::string& command)
{
    return std::count(commands.begin(), commands.end(), command);
}

}  // namespace

class ControllerFrameTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        // The controller's time-outs, with a silent controller costing 1.5 s instead of 10 s.
        ResetAppController(LinkTimeouts{100, 1500, 100});
    }

    void TearDown() override
    {
        simulator.reset();
        MainFrameTest::TearDown();
    }

    void StartSimulator()
    {
        // Quick erase and learning keep the tests short; the protocol is the same.
        simulator = std::make_unique<SimulatorProcess>(
            QTR512_SIM_EXECUTABLE, std::vector<std::string>{"--erase-ms", "100", "--learn-ms", "200"});
    }

    static void NoController() { setenv("TRAMELO_SERIAL_PORTS", "", 1); }

    std::vector<std::string> SimCommands() const { return simulator->Commands(); }

    /// Scrolls the list area so that the list is on screen, for clicks on its cells.
    void BringIntoView(ListKind kind)
    {
        wxScrolledWindow* area = frame->ListArea();
        int x = 0;
        int y = 0;
        area->CalcUnscrolledPosition(List(kind).GetPosition().x, List(kind).GetPosition().y, &x, &y);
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
        List(ListKind::AliasIR).AppendRow();
        Grid(ListKind::AliasIR)->SetCellValue(Rows(ListKind::AliasIR) - 1, 1, number);
    }

    std::unique_ptr<SimulatorProcess> simulator;
};

TEST_F(ControllerFrameTest, AProgramWrittenIntoTheControllerReadsBackTheSame)
{
    StartSimulator();
    Program().Load(ProgramWithRawCode());
    Program().SetModified(true);
    const ProgramLines written = Program().Lines(true);

    Command(MyFrame::WriteControllerId);
    EXPECT_TRUE(Shown().empty()) << Shown().front();
    const auto commands = SimCommands();
    EXPECT_EQ(CountOf(commands, "@"), 1);
    EXPECT_EQ(CountOf(commands, "D5"), 1);
    EXPECT_TRUE(Program().IsModified());  // writing leaves the flag alone

    Command(wxID_NEW);
    ASSERT_EQ(Rows(ListKind::Botones), 0);
    ClearShown();
    Command(MyFrame::ReadControllerId);
    EXPECT_TRUE(Shown().empty()) << Shown().front();
    EXPECT_EQ(Program().Lines(true), written);
    EXPECT_EQ(List(ListKind::ComandosIRCrudos).Model().RawCode(0), RawCode());
    EXPECT_FALSE(Program().IsModified());
    EXPECT_TRUE(frame->FileName().empty());
}

TEST_F(ControllerFrameTest, ReadingWithoutAControllerReportsItAndKeepsTheLists)
{
    NoController();
    Program().Load(ValidProgram);
    const ProgramLines before = Program().Lines(false);
    discardAnswer = wxID_YES;

    Command(MyFrame::ReadControllerId);
    const auto messages = Shown();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], DiscardQuestion);
    EXPECT_TRUE(messages[1].StartsWith("hardware not found")) << messages[1];
    EXPECT_EQ(messages[2], "Error leyendo el dispositivo");
    EXPECT_EQ(Program().Lines(false), before);
    EXPECT_TRUE(Program().IsModified());
}

TEST_F(ControllerFrameTest, WritingWithoutAControllerReportsIt)
{
    NoController();
    Program().Load(ValidProgram);
    Command(MyFrame::WriteControllerId);
    const auto messages = Shown();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[0].StartsWith("hardware not found")) << messages[0];
    EXPECT_EQ(messages[1], "Error escribiendo el dispositivo");
}

TEST_F(ControllerFrameTest, WritingStopsAtABadCellBeforeTalkingToTheController)
{
    StartSimulator();
    Program().Load({"B1 1 2 3", "S4 PWR ON", "A12 00FF00FX"});
    Command(MyFrame::WriteControllerId);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_TRUE(Shown()[0].StartsWith("Error de sintaxis:\n"));
    EXPECT_EQ(CountOf(SimCommands(), "@"), 0);
}

TEST_F(ControllerFrameTest, ProbarWritesTheProgramOnceAndRunsTheRowsElement)
{
    StartSimulator();
    Program().Load(ValidProgram);
    const int probar = Grid(ListKind::Botones)->GetNumberCols() - 1;

    ClickCell(ListKind::Botones, 0, probar);
    EXPECT_TRUE(Shown().empty()) << Shown().front();
    auto commands = SimCommands();
    EXPECT_EQ(CountOf(commands, "@"), 1);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back(), "T B1");
    EXPECT_EQ(Grid(ListKind::Botones)->GetSelectedRows(), wxArrayInt(1, 0));
    EXPECT_EQ(Grid(ListKind::Botones)->GetGridCursorCol(), probar);

    // The program did not change: the second test only tests.
    ClickCell(ListKind::ComandosSerial, 0, Grid(ListKind::ComandosSerial)->GetNumberCols() - 1);
    commands = SimCommands();
    EXPECT_EQ(CountOf(commands, "@"), 1);
    EXPECT_EQ(commands.back(), "T S4");
    EXPECT_TRUE(Shown().empty());
}

TEST_F(ControllerFrameTest, ProbarOnAListWithABadCellShowsTheCheckAndSendsNothing)
{
    StartSimulator();
    Program().Load({"M2 N3 D50", "M7 N3"});
    Grid(ListKind::Macros)->SetCellValue(1, 1, "7a");
    List(ListKind::Macros).Test(0);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_TRUE(Shown()[0].StartsWith("Error de sintaxis:\n"));
    EXPECT_EQ(Grid(ListKind::Macros)->GetGridCursorRow(), 1);
    EXPECT_TRUE(SimCommands().empty());
}

TEST_F(ControllerFrameTest, AprenderFillsTheRowWithTheCodeTheControllerLearnt)
{
    StartSimulator();
    Program().Load({"N3 00FF00FF R 2", "C5"});
    NewAlias("12");
    Program().SetModified(false);

    ClickCell(ListKind::ComandosIRNEC, 0, 5);
    EXPECT_TRUE(Shown().empty()) << Shown().front();
    const wxString learnt = Cell(ListKind::ComandosIRNEC, 0, 2);
    EXPECT_NE(learnt, "00FF00FF");
    EXPECT_TRUE(learnt.StartsWith("20DF")) << learnt;
    EXPECT_TRUE(List(ListKind::ComandosIRNEC).IsModified());

    List(ListKind::ComandosIRCrudos).Learn(0, 2);
    EXPECT_TRUE(Shown().empty()) << Shown().front();
    const std::string raw = List(ListKind::ComandosIRCrudos).Model().RawCode(0);
    EXPECT_EQ(raw.size(), 1024u);
    EXPECT_NE(raw, std::string(1024, 'F'));

    List(ListKind::AliasIR).Learn(0, 3);
    EXPECT_TRUE(Shown().empty()) << Shown().front();
    EXPECT_EQ(Cell(ListKind::AliasIR, 0, 2).size(), 8u);
    EXPECT_NE(Cell(ListKind::AliasIR, 0, 2), "");

    const auto commands = SimCommands();
    for (const char* sent : {"N3 L", "N", "C5", "U5", "A12 L", "A"})
        EXPECT_EQ(CountOf(commands, sent), 1) << sent;
}

TEST_F(ControllerFrameTest, AprenderWithoutAControllerFillsOnlyEmptyCodes)
{
    NoController();
    Program().Load({"A12 00FF00FF", "N3 00FF00FF R 2"});
    NewAlias("13");
    Program().SetModified(false);
    List(ListKind::AliasIR).Learn(0, 3);
    List(ListKind::AliasIR).Learn(1, 3);
    List(ListKind::ComandosIRNEC).Learn(0, 5);
    EXPECT_EQ(Cell(ListKind::AliasIR, 0, 2), "00FF00FF");
    EXPECT_EQ(Cell(ListKind::AliasIR, 1, 2), "FFFFFFFF");
    EXPECT_EQ(Cell(ListKind::ComandosIRNEC, 0, 2), "00FF00FF");
    EXPECT_TRUE(List(ListKind::AliasIR).IsModified());
    ASSERT_EQ(Shown().size(), 3u);
    for (const wxString& message : Shown())
        EXPECT_TRUE(message.StartsWith("hardware not found")) << message;
}

TEST_F(ControllerFrameTest, AprenderWithABadNumberShowsTheCheckAndSendsNothing)
{
    StartSimulator();
    Program().Load({"A12 00FF00FF"});
    Program().SetModified(false);
    Grid(ListKind::AliasIR)->SetCellValue(0, 1, "x");
    List(ListKind::AliasIR).Learn(0, 3);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_TRUE(Shown()[0].StartsWith("Error de sintaxis:\n"));
    EXPECT_TRUE(SimCommands().empty());
}
