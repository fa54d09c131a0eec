// Whole controller operations against the simulated QTR512: writing and reading programs,
// tests, learning, and what the user sees meanwhile.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "composer/link/controller.h"
#include "composer/link/controller_work.h"
#include "tests/composer/link/link_test_support.h"
#include "tests/support/temporary_folder.h"

namespace tramelo {

namespace {

std::vector<std::string> SampleProgram()
{
    return {
        "B1 1 2 3",
        "B2 0 1",
        "M1 N1 D100 C7",
        "M2 S4",
        "N1 20DF10EF N 1",
        "N3 00ff00ff R 2",
        "C7 " + RawCode(7),
        "C12 " + RawCode(12),
        "S4  PWR ON  1",
        "V1 9600",
        "V2 19200 2",
        "A12 00FF00FF",
        "R HABILITADO N",
        "R INSTALACION Casa\xD1u",
        "R SECTOR Planta",
        "R SSID Mi Red Casa",
        "R WPA2 clave con espacios",
        "R PORT 9835",
        "R DHCP Y",
        "R IP 10.0.0.5",
        "R MASK 255.255.255.0",
        "R GATEWAY 10.0.0.1",
        "R DNS 10.0.0.1",
        "R PIN 1234",
    };
}

long Count(const std::vector<std::string>& commands, const std::string& command)
{
    return std::count(commands.begin(), commands.end(), command);
}

class ControllerTest : public testing::Test {
protected:
    RecordingUi ui;
    Controller controller{ui, TestTimeouts()};
};

}  // namespace

TEST_F(ControllerTest, AProgramWrittenIsReadBackEqual)
{
    const auto simulator = StartSimulator();
    ASSERT_TRUE(controller.WriteProgram(SampleProgram())) << ui.errors.front();
    EXPECT_EQ(controller.LastImage(), SampleProgram());

    std::vector<std::string> read;
    ASSERT_TRUE(controller.ReadProgram(read)) << ui.errors.front();
    EXPECT_EQ(read, SampleProgram());
    EXPECT_EQ(controller.LastImage(), read);
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(ui.openNotices, 0);
}

TEST_F(ControllerTest, ReadingNormalisesSpacesExceptInSerialCommandsAndParameters)
{
    const auto simulator = StartSimulator();
    const std::vector<std::string> written{"B4 0 ",    "N1  5   A0",    "M6 N1   D50",
                                           "S4  ON  ", "A3  0000FFFF ", "R SSID  Mi  Red"};
    ASSERT_TRUE(controller.WriteProgram(written));
    std::vector<std::string> read;
    ASSERT_TRUE(controller.ReadProgram(read));
    const std::vector<std::string> expected{"B4 0",
                                            "M6 N1 D50",
                                            "N1 5 A0",
                                            "S4  ON  ",
                                            "A3 0000FFFF",
                                            "R HABILITADO N",
                                            "R INSTALACION -",
                                            "R SECTOR -",
                                            "R SSID  Mi  Red",
                                            "R WPA2 -",
                                            "R PORT 9835",
                                            "R DHCP N",
                                            "R IP 255.255.255.255",
                                            "R MASK 255.255.255.255",
                                            "R GATEWAY 255.255.255.255",
                                            "R DNS 255.255.255.255",
                                            "R PIN 0"};
    EXPECT_EQ(read, expected);
}

TEST_F(ControllerTest, AProgramWrittenByOneRunIsReadByTheNext)
{
    const suite::test::TemporaryFolder folder;
    const std::string memory = (folder / "qtr512-memory").string();
    {
        const auto simulator = StartSimulator({}, memory);
        ASSERT_TRUE(controller.WriteProgram(SampleProgram()));
    }
    const auto simulator = StartSimulator({}, memory);
    std::vector<std::string> read;
    ASSERT_TRUE(controller.ReadProgram(read));
    EXPECT_EQ(read, SampleProgram());
}

TEST_F(ControllerTest, WifiIsSwitchedOnOnlyAfterEverythingElse)
{
    const auto simulator = StartSimulator();
    const std::vector<std::string> program{"B1 0 1", "R HABILITADO y", "R SSID Casa",
                                           "A1 00FF00FF"};
    ASSERT_TRUE(controller.WriteProgram(program));
    const std::vector<std::string> commands = simulator->Commands();
    const std::vector<std::string> expected{
        "H", "@", "R HABILITADO N", "B1 0 1", "R SSID Casa", "A1 00FF00FF", "R HABILITADO Y"};
    ASSERT_GE(commands.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(commands.end() - static_cast<long>(expected.size()),
                                       commands.end()),
              expected);
    EXPECT_EQ(controller.LastImage(), program);
    EXPECT_EQ(ui.notices.back(), "Habilitando WIFI");
}

TEST_F(ControllerTest, ANetworkNamedHabilitadoIsSentAndDoesNotSwitchTheWifiOn)
{
    const auto simulator = StartSimulator();
    const std::vector<std::string> program{"R HABILITADO N", "R SSID HABILITADO Yes",
                                           "R WPA2 xHABILITADOy", "B1 0 1"};
    ASSERT_TRUE(controller.WriteProgram(program));
    const std::vector<std::string> commands = simulator->Commands();
    const std::vector<std::string> expected{"@", "R HABILITADO N", "R SSID HABILITADO Yes",
                                            "R WPA2 xHABILITADOy", "B1 0 1"};
    ASSERT_GE(commands.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(commands.end() - static_cast<long>(expected.size()),
                                       commands.end()),
              expected);
    EXPECT_EQ(Count(commands, "R HABILITADO Y"), 0);
}

TEST_F(ControllerTest, WithoutAnEnablingLineTheWifiStaysOff)
{
    const auto simulator = StartSimulator();
    ASSERT_TRUE(controller.WriteProgram({"B1 0 1", "R HABILITADO N"}));
    const std::vector<std::string> commands = simulator->Commands();
    EXPECT_EQ(Count(commands, "R HABILITADO Y"), 0);
    EXPECT_EQ(Count(commands, "R HABILITADO N"), 1);
    EXPECT_EQ(commands.back(), "B1 0 1");
}

TEST_F(ControllerTest, BusyNoticesNameEachStep)
{
    const auto simulator = StartSimulator();
    const std::string longLine = "S9 " + std::string(40, 'x');
    ASSERT_TRUE(controller.WriteProgram({"B1 0 1", longLine}));
    EXPECT_EQ(ui.notices, (std::vector<std::string>{"Borrando (puede tardar hasta 20 seg)",
                                                    "B1 0 1", longLine.substr(0, 32)}));
    std::vector<std::string> read;
    ui.notices.clear();
    ASSERT_TRUE(controller.ReadProgram(read));
    EXPECT_EQ(ui.notices, std::vector<std::string>{"Leyendo QTR. . ."});
}

TEST_F(ControllerTest, RefusedRawLinesAreShownAndTheWriteGoesOn)
{
    const auto simulator = StartSimulator();
    const std::vector<std::string> program{
        "C7",        "C8 " + std::string(1022, 'A'), "C9 " + std::string(1026, 'A'),
        "C\xD1 1 2", "C10 " + RawCode(10),           "B1 0 1"};
    ASSERT_TRUE(controller.WriteProgram(program));
    EXPECT_EQ(ui.errors,
              (std::vector<std::string>{
                  "error de sintaxis en crudo C7", "error en longitud de crudo serializado",
                  "error en longitud de crudo serializado", "error de sintaxis en crudo CÑ 1 2"}));
    EXPECT_EQ(ui.errorsShownUnderNotice, 0);
    std::vector<std::string> read;
    ASSERT_TRUE(controller.ReadProgram(read));
    EXPECT_EQ(std::vector<std::string>(read.begin(), read.begin() + 2),
              (std::vector<std::string>{"B1 0 1", "C10 " + RawCode(10)}));
}

TEST_F(ControllerTest, TestingTwiceWritesOnce)
{
    const auto simulator = StartSimulator();
    std::vector<std::string> program{"B3 0 1", "M1 N1", "N1 20DF10EF N 1"};
    controller.SetProgramSource([&] { return program; });
    ASSERT_TRUE(controller.TestLine("B3"));
    ASSERT_TRUE(controller.TestLine("M1"));
    EXPECT_EQ(Count(simulator->Commands(), "@"), 1);
    EXPECT_EQ(Count(ui.notices, "Grabando QTR . . ."), 1);
    EXPECT_EQ(Count(ui.notices, "Probando . . ."), 2);

    program[2] = "N1 20DF10EF N 2";  // one character changed: the whole program again
    ASSERT_TRUE(controller.TestLine("N1"));
    EXPECT_EQ(Count(simulator->Commands(), "@"), 2);
    EXPECT_EQ(Count(simulator->Commands(), "T N1"), 1);
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(ControllerTest, AfterAReadATestOfTheSameProgramDoesNotWrite)
{
    const auto simulator = StartSimulator();
    ASSERT_TRUE(controller.WriteProgram(SampleProgram()));
    Controller another{ui, TestTimeouts()};
    std::vector<std::string> read;
    ASSERT_TRUE(another.ReadProgram(read));
    ASSERT_TRUE(another.TestLine(read, "B1"));
    EXPECT_EQ(Count(simulator->Commands(), "@"), 1);
}

TEST_F(ControllerTest, ARejectedTestShowsTheCommand)
{
    const auto simulator = StartSimulator();
    const std::vector<std::string> program{"B3 0 1"};
    ASSERT_TRUE(controller.WriteProgram(program));
    EXPECT_FALSE(controller.TestLine(program, "B9"));
    EXPECT_EQ(ui.errors, std::vector<std::string>{"error: T B9"});
    EXPECT_EQ(ui.errorsShownUnderNotice, 0);
}

TEST_F(ControllerTest, WithoutASlotListTheThirtyNumberedSlotsAreRead)
{
    const auto simulator = StartSimulator({"--refuse", "X"});
    ASSERT_TRUE(controller.WriteProgram({"C5 " + RawCode(5), "C31 " + RawCode(31)}));
    std::vector<std::string> read;
    ASSERT_TRUE(controller.ReadProgram(read));
    EXPECT_EQ(read.front(), "C5 " + RawCode(5));  // slot 31 is beyond the numbered ones
    EXPECT_EQ(
        std::count_if(read.begin(), read.end(), [](const std::string& l) { return l[0] == 'C'; }),
        1);
    std::vector<std::string> reads;
    for (const std::string& command : simulator->Commands()) {
        if (command[0] == 'U')
            reads.push_back(command);
    }
    ASSERT_EQ(reads.size(), 30u);
    EXPECT_EQ(reads.front(), "U1");
    EXPECT_EQ(reads.back(), "U30");
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(ControllerTest, LearntCodesAreFetchedBack)
{
    const auto simulator = StartSimulator();
    ASSERT_TRUE(controller.WriteProgram({"N5 00000000 R 3", "A2 00000000"}));

    ASSERT_TRUE(controller.SendAndWait("N5 L"));
    std::vector<std::string> nec;
    ASSERT_TRUE(controller.ReadList("N", nec));
    ASSERT_EQ(nec.size(), 1u);
    EXPECT_EQ(nec[0].substr(0, 3), "N5 ");
    EXPECT_EQ(nec[0].substr(11), " R 3");
    EXPECT_NE(nec[0], "N5 00000000 R 3");

    ASSERT_TRUE(controller.SendAndWait("A4 L"));
    std::vector<std::string> aliases;
    ASSERT_TRUE(controller.ReadList("A", aliases));
    EXPECT_EQ(aliases.size(), 2u);

    EXPECT_EQ(controller.ReadRawCode("8"), "");
    ASSERT_TRUE(controller.SendAndWait("C8"));
    const std::string raw = controller.ReadRawCode("8");
    EXPECT_EQ(raw.substr(0, 3), "C8 ");
    EXPECT_EQ(raw.size(), 3u + 1024u);
    std::vector<std::string> rawList;
    ASSERT_TRUE(controller.ReadList("C", rawList));
    EXPECT_EQ(rawList, std::vector<std::string>{raw});

    EXPECT_EQ(Count(ui.notices, "Esperando . . ."), 3);
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(controller.LastImage(), (std::vector<std::string>{"N5 00000000 R 3", "A2 00000000"}));
}

TEST_F(ControllerTest, NoControllerFailsEveryOperationWithHardwareNotFound)
{
    setenv("TRAMELO_SERIAL_PORTS", "/dev/no-such-port", 1);
    std::vector<std::string> lines;
    EXPECT_FALSE(controller.WriteProgram({"B1 0 1"}));
    EXPECT_FALSE(controller.ReadProgram(lines));
    EXPECT_FALSE(controller.SendAndWait("N1 L"));
    EXPECT_FALSE(controller.ReadList("N", lines));
    EXPECT_EQ(controller.ReadRawCode("1"), "");
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(ui.errors.size(), 5u);
    for (const std::string& error : ui.errors)
        EXPECT_EQ(error.substr(0, 18), "hardware not found");
    EXPECT_EQ(ui.openNotices, 0);
}

// What the progress window reads: how far, what is under way, and never nothing.
TEST(ControllerProgressText, SaysHowFarWhatIsUnderWayAndNeverNothing)
{
    const struct {
        ControllerOperation operation;
        std::string busy;
        std::uint64_t done;
        std::uint64_t total;
        std::string text;
    } cases[] = {
        {ControllerOperation::Write, "B1 0 1", 3, 10, "Grabando: línea 4 de 10\nB1 0 1"},
        {ControllerOperation::Read, "Leyendo QTR. . .", 0, 8,
         "Leyendo QTR: 1 de 8\nLeyendo QTR. . ."},
        {ControllerOperation::Write, "Borrando (puede tardar hasta 20 seg)", 0, 0,
         "Borrando (puede tardar hasta 20 seg)"},
        {ControllerOperation::Write, "", 0, 0, "Esperando respuesta del controlador..."},
        {ControllerOperation::Learn, "", 0, 0, "Esperando respuesta del controlador..."},
        {ControllerOperation::Learn, "Esperando . . .", 0, 0,
         "Apunte el control remoto al controlador y pulse la tecla"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ControllerProgressText(c.operation, c.busy, c.done, c.total), c.text) << c.busy;
}

namespace {

class WorkRecordingUi : public RecordingUi {
public:
    std::vector<std::pair<std::uint64_t, std::uint64_t>> work;  // (done, total) as reported
    void ShowWorkDone(std::uint64_t done, std::uint64_t total) override
    {
        work.emplace_back(done, total);
    }
};

class RecordingSink : public suite::ProgressSink {
public:
    std::vector<suite::Progress> reports;
    void Report(const suite::Progress& progress) override { reports.push_back(progress); }
};

double Fraction(const suite::Progress& progress)
{
    return double(progress.done) / double(progress.total);
}

}  // namespace

// A raw code is a thousand bytes each way, a text line a few dozen: the time left must not
// grow while raw codes go out, so the work counts them as what they cost.
TEST(ControllerWork, AWriteCountsEachLineAsTheWorkItIs)
{
    const auto simulator = StartSimulator();
    WorkRecordingUi ui;
    Controller controller{ui, TestTimeouts()};
    ASSERT_TRUE(controller.WriteProgram({"B1 0 1", "C7 " + RawCode(7), "B2 0 1"}));
    ASSERT_EQ(ui.work.size(), 4u);  // before the first line and after each
    const std::uint64_t total = ui.work.back().second;
    EXPECT_EQ(ui.work.front(), std::make_pair(std::uint64_t{0}, total));
    EXPECT_EQ(ui.work.back().first, total);
    const std::uint64_t text = ui.work[1].first - ui.work[0].first;
    const std::uint64_t raw = ui.work[2].first - ui.work[1].first;
    EXPECT_GT(raw, 5 * text) << raw << " against " << text;
    // Every command waits for silence first: a text line is never counted as nothing.
    EXPECT_GE(text, std::uint64_t(TestTimeouts().drainMs));
}

// A read estimates the raw slots until the controller names them; when there are more than
// estimated, the gauge waits instead of moving back.
TEST(ControllerWork, TheGaugeNeverMovesBack)
{
    suite::CancelToken cancel;
    RecordingSink sink;
    WorkerControllerUi ui(ControllerOperation::Read, cancel, sink);
    ui.ShowWorkDone(300, 3700);
    ui.ShowProgress(3, 37);
    ui.ShowWorkDone(300, 10700);
    ui.ShowProgress(3, 107);
    ui.ShowWorkDone(6000, 10700);
    ui.ShowProgress(60, 107);
    ui.ShowWorkDone(10700, 10700);
    ui.ShowProgress(107, 107);
    double furthest = 0;
    for (const suite::Progress& report : sink.reports) {
        if (report.total == 0)
            continue;
        EXPECT_GE(Fraction(report), furthest - 1e-9) << report.text;
        furthest = std::max(furthest, Fraction(report));
    }
    EXPECT_EQ(sink.reports.back().done, sink.reports.back().total);
    // The count itself is the real one.
    ASSERT_EQ(sink.reports.size(), 4u);  // one report a step
    EXPECT_EQ(sink.reports[1].text, "Leyendo QTR: 4 de 107");
}

}  // namespace tramelo
