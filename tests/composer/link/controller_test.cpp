// Whole controller operations against the simulated QTR512: writing and reading programs,
// tests, learning, and what the user sees meanwhile.

#include "composer/link/controller.h"
#include "composer/link/controller_progress.h"
#include "tests/composer/link/link_test_support.h"
#include "tests/composer/remote_parameter_lines.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace tramelo {

namespace {

// The lines stand in the order a read returns them, by kind B, M, N, C, S, V, A, R, and already
// have normalised spacing. Tests compare the whole list for equality, so a new line must keep to
// both.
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

// Matches whole commands only: "R HABILITADO N" does not count towards "R HABILITADO Y".
long Count(const std::vector<std::string>& commands, const std::string& command)
{
    return std::count(commands.begin(), commands.end(), command);
}

// Each test gets a fresh fixture, so its controller starts without a remembered program and its
// progress list starts empty. The controller is built before the test starts a simulator, so
// constructing it must not need a port.
class ControllerTest : public testing::Test {
protected:
    ProgramWrite Write(const std::vector<std::string>& lines)
    {
        return controller.WriteProgram(lines, cancel, progress);
    }
    std::vector<std::string> Read() { return controller.ReadProgram(cancel, progress); }

    suite::CancelToken cancel;
    RecordingProgress progress;
    Controller controller{TestTimeouts()};
};

}  // namespace

TEST_F(ControllerTest, AProgramWrittenIsReadBackEqual)
{
    const auto simulator = StartSimulator();
    EXPECT_TRUE(Write(SampleProgram()).Complete());
    // The remembered image is checked after the write and again after the read, since either
    // operation sets it.
    EXPECT_EQ(controller.LastImage(), SampleProgram());

    const std::vector<std::string> read = Read();
    EXPECT_EQ(read, SampleProgram());
    EXPECT_EQ(controller.LastImage(), read);
}

TEST_F(ControllerTest, ReadingNormalisesSpacesExceptInSerialCommandsAndParameters)
{
    const auto simulator = StartSimulator();
    const std::vector<std::string> written{"B4 0 ",    "N1  5   A0",    "M6 N1   D50",
                                           "S4  ON  ", "A3  0000FFFF ", "R SSID  Mi  Red"};
    Write(written);
    // N1 was written before M6 but comes back after it, as reads go by kind. S4 keeps both its
    // double and its trailing spaces.
    std::vector<std::string> expected{"B4 0", "M6 N1 D50", "N1 5 A0", "S4  ON  ", "A3 0000FFFF"};
    // One space separates the parameter's name from its value, so "R SSID  Mi  Red" holds the
    // value " Mi  Red", leading space included.
    for (std::string& line : RemoteParameterLines({{"SSID", " Mi  Red"}}))
        expected.push_back(std::move(line));
    EXPECT_EQ(Read(), expected);
}

TEST_F(ControllerTest, AProgramWrittenByOneRunIsReadByTheNext)
{
    // Declared before the simulators so that it is destroyed after them: the memory file has to
    // outlive both runs.
    const suite::test::TemporaryFolder folder;
    const std::string memory = (folder / "qtr512-memory").string();
    {
        // The inner scope ends the first simulator before the second opens the same memory file.
        const auto simulator = StartSimulator({}, memory);
        Write(SampleProgram());
    }
    const auto simulator = StartSimulator({}, memory);
    EXPECT_EQ(Read(), SampleProgram());
}

TEST_F(ControllerTest, WifiIsSwitchedOnOnlyAfterEverythingElse)
{
    const auto simulator = StartSimulator();
    const std::vector<std::string> program{"B1 0 1", "R HABILITADO y", "R SSID Casa",
                                           "A1 00FF00FF"};
    Write(program);
    const std::vector<std::string> commands = simulator->Commands();
    // The enabling line is not sent in its place. The wifi is switched off right after the erase,
    // the other lines follow in order, and the "y" goes out last as a capital Y.
    const std::vector<std::string> expected{
        "H", "@", "R HABILITADO N", "B1 0 1", "R SSID Casa", "A1 00FF00FF", "R HABILITADO Y"};
    ASSERT_GE(commands.size(), expected.size());
    // Only the tail is compared, because finding the controller may put further commands in front.
    // The size assertion above keeps the iterator from going before the beginning.
    EXPECT_EQ(std::vector<std::string>(commands.end() - static_cast<long>(expected.size()),
                                       commands.end()),
              expected);
    // The image keeps the caller's lines, with the lower-case "y" in second place, not the order
    // or spelling sent. Otherwise a later comparison with the same program would fail.
    EXPECT_EQ(controller.LastImage(), program);
    EXPECT_EQ(progress.Texts().end()[-2], "Grabando: línea 4 de 4\nHabilitando WIFI");
}

TEST_F(ControllerTest, ANetworkNamedHabilitadoIsSentAndDoesNotSwitchTheWifiOn)
{
    const auto simulator = StartSimulator();
    // Only the parameter's name decides: the word inside an SSID or a key is plain data and must
    // go out unchanged.
    const std::vector<std::string> program{"R HABILITADO N", "R SSID HABILITADO Yes",
                                           "R WPA2 xHABILITADOy", "B1 0 1"};
    Write(program);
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
    Write({"B1 0 1", "R HABILITADO N"});
    const std::vector<std::string> commands = simulator->Commands();
    EXPECT_EQ(Count(commands, "R HABILITADO Y"), 0);
    // The program's own N line adds no second command: the one sent after the erase covers it,
    // which is why B1 is the last command although the N line comes last.
    EXPECT_EQ(Count(commands, "R HABILITADO N"), 1);
    EXPECT_EQ(commands.back(), "B1 0 1");
}

// What the progress window or line reads, step by step: never nothing, the count of the whole
// program, and under it the step under way.
TEST_F(ControllerTest, ProgressNamesEachStepUnderTheCount)
{
    const auto simulator = StartSimulator();
    // 43 characters, so that the cut to 32 in the progress text shows.
    const std::string longLine = "S9 " + std::string(40, 'x');
    const std::vector<std::string> lines{"B1 0 1", longLine, "C7 " + RawCode(7), "B2 0 1"};
    Write(lines);
    const std::vector<std::string> texts = progress.Texts();
    ASSERT_GE(texts.size(), 8u);
    // Texts() merges equal neighbours, so the bare count seen before and after a step stands for
    // one or more reports.
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 8),
              (std::vector<std::string>{
                  "Borrando (puede tardar hasta 20 seg)", "Esperando respuesta del controlador...",
                  "Grabando: línea 1 de 4", "Grabando: línea 1 de 4\nB1 0 1",
                  "Grabando: línea 1 de 4", "Grabando: línea 2 de 4",
                  "Grabando: línea 2 de 4\n" + longLine.substr(0, 32), "Grabando: línea 2 de 4"}));
    // Whatever report a display happens to show, the count names the line shown under it.
    const std::string counting = "Grabando: línea ";
    for (const std::string& text : texts) {
        const std::size_t lineBreak = text.find('\n');
        // rfind from position 0 tests for a prefix. Texts without a count, or without a step under
        // it, have nothing to compare.
        if (text.rfind(counting, 0) != 0 || lineBreak == std::string::npos)
            continue;
        // stoul stops at the first character that is no digit: "2 de 4" gives 2, which is
        // lines[1].
        const std::size_t number = std::stoul(text.substr(counting.size()));
        ASSERT_TRUE(number >= 1 && number <= lines.size()) << text;
        EXPECT_EQ(text.substr(lineBreak + 1), lines[number - 1].substr(0, 32)) << text;
    }
    progress.reports.clear();
    Read();
    EXPECT_EQ(progress.Texts().front(), "Leyendo QTR. . .");
    EXPECT_EQ(progress.Texts()[1], "Leyendo QTR: 1 de 37\nLeyendo QTR. . .");
    // Exactly one text lacks the reading step as its whole content or second line.
    EXPECT_EQ(progress.CountShowing("Leyendo QTR. . ."), long(progress.Texts().size()) - 1);
}

TEST_F(ControllerTest, RefusedRawLinesAreToldAndTheWriteGoesOn)
{
    const auto simulator = StartSimulator();
    // A raw code needs 1024 digits for its 512 bytes: 1022 is one byte short and 1026 one byte
    // over. C7 has no code at all, and the byte 0xD1 stands where a slot number belongs; the
    // message shows it as Ñ.
    const std::vector<std::string> program{
        "C7",        "C8 " + std::string(1022, 'A'), "C9 " + std::string(1026, 'A'),
        "C\xD1 1 2", "C10 " + RawCode(10),           "B1 0 1"};
    const ProgramWrite written = Write(program);
    EXPECT_FALSE(written.Complete());
    EXPECT_EQ(written.skippedLines,
              (std::vector<std::string>{
                  "error de sintaxis en crudo C7", "error en longitud de crudo serializado",
                  "error en longitud de crudo serializado", "error de sintaxis en crudo CÑ 1 2"}));
    EXPECT_FALSE(controller.LeftIncompleteProgram());  // it went to the end
    const std::vector<std::string> read = Read();
    // The valid raw line after the refused ones is stored too, and reads back behind B1 because B
    // lines come first.
    EXPECT_EQ(std::vector<std::string>(read.begin(), read.begin() + 2),
              (std::vector<std::string>{"B1 0 1", "C10 " + RawCode(10)}));
}

TEST_F(ControllerTest, TestingTwiceWritesOnce)
{
    const auto simulator = StartSimulator();
    std::vector<std::string> program{"B3 0 1", "M1 N1", "N1 20DF10EF N 1"};
    // The new controller remembers no program, so this test has to write it first, which the
    // writing text and the single erase "@" confirm.
    controller.TestLine(program, "B3", cancel, progress);
    EXPECT_GT(progress.CountShowing("Grabando QTR . . ."), 0);
    progress.reports.clear();
    controller.TestLine(program, "M1", cancel, progress);
    EXPECT_EQ(Count(simulator->Commands(), "@"), 1);
    // With an unchanged program the only text is the testing one: nothing is written in between.
    EXPECT_EQ(progress.Texts(), std::vector<std::string>{"Probando . . ."});

    program[2] = "N1 20DF10EF N 2";  // one character changed: the whole program again
    controller.TestLine(program, "N1", cancel, progress);
    EXPECT_EQ(Count(simulator->Commands(), "@"), 2);
    EXPECT_EQ(Count(simulator->Commands(), "T N1"), 1);
}

TEST_F(ControllerTest, AfterAReadATestOfTheSameProgramDoesNotWrite)
{
    const auto simulator = StartSimulator();
    Write(SampleProgram());
    // A second controller has its own image, filled here only by its read. It can reach the port
    // while the first object still exists because an operation does not leave the port held.
    Controller another{TestTimeouts()};
    const std::vector<std::string> read = another.ReadProgram(cancel, progress);
    another.TestLine(read, "B1", cancel, progress);
    // The one erase is from the Write above. A second would mean that the image read did not match
    // the program being tested.
    EXPECT_EQ(Count(simulator->Commands(), "@"), 1);
}

TEST_F(ControllerTest, ARejectedTestShowsTheCommand)
{
    const auto simulator = StartSimulator();
    const std::vector<std::string> program{"B3 0 1"};
    // Writing first makes the remembered image match, so the failure below comes from the test
    // command and not from a write.
    Write(program);
    EXPECT_EQ(FailureOf([&] { controller.TestLine(program, "B9", cancel, progress); }),
              "error: T B9");
    EXPECT_FALSE(controller.LeftIncompleteProgram());
}

TEST_F(ControllerTest, WithoutASlotListTheThirtyNumberedSlotsAreRead)
{
    // With X refused there is no list of used slots, so the read asks for U1 to U30 in turn. Blank
    // slots among them add no line to the result.
    const auto simulator = StartSimulator({"--refuse", "X"});
    Write({"C5 " + RawCode(5), "C31 " + RawCode(31)});
    const std::vector<std::string> read = Read();
    EXPECT_EQ(read.front(), "C5 " + RawCode(5));  // slot 31 is beyond the numbered ones
    EXPECT_EQ(
        std::count_if(read.begin(), read.end(), [](const std::string& l) { return l[0] == 'C'; }),
        1);
    std::vector<std::string> reads;
    for (const std::string& command : simulator->Commands()) {
        if (command[0] == 'U')
            reads.push_back(command);
    }
    // The exact count also shows that the write before the read sent no U command.
    ASSERT_EQ(reads.size(), 30u);
    EXPECT_EQ(reads.front(), "U1");
    EXPECT_EQ(reads.back(), "U30");
}

TEST_F(ControllerTest, LearntCodesAreFetchedBack)
{
    const auto simulator = StartSimulator();
    Write({"N5 00000000 R 3", "A2 00000000"});
    progress.reports.clear();

    controller.SendAndWait("N5 L", cancel, progress);
    const std::vector<std::string> nec = controller.ReadList("N", cancel, progress);
    ASSERT_EQ(nec.size(), 1u);
    EXPECT_EQ(nec[0].substr(0, 3), "N5 ");
    // "N5 " and eight hex digits take 11 characters. What follows them must survive learning; only
    // the code changes.
    EXPECT_EQ(nec[0].substr(11), " R 3");
    EXPECT_NE(nec[0], "N5 00000000 R 3");

    controller.SendAndWait("A4 L", cancel, progress);
    // Learning into A4, which the program did not have, adds a line beside A2.
    EXPECT_EQ(controller.ReadList("A", cancel, progress).size(), 2u);

    // A blank slot gives an empty string, not an error and not 1024 digits of F.
    EXPECT_EQ(controller.ReadRawCode("8", cancel, progress), "");
    controller.SendAndWait("C8", cancel, progress);
    const std::string raw = controller.ReadRawCode("8", cancel, progress);
    EXPECT_EQ(raw.substr(0, 3), "C8 ");
    EXPECT_EQ(raw.size(), 3u + 1024u);
    EXPECT_EQ(controller.ReadList("C", cancel, progress), std::vector<std::string>{raw});

    // While the controller waits for the remote, the user reads what to do.
    EXPECT_EQ(Count(progress.Texts(), "Apunte el control remoto al controlador y pulse la tecla"),
              3);
    // Learning leaves the remembered image as written, with the zero codes, so it no longer
    // describes what the controller holds.
    EXPECT_EQ(controller.LastImage(), (std::vector<std::string>{"N5 00000000 R 3", "A2 00000000"}));
}

TEST_F(ControllerTest, NoControllerFailsEveryOperationWithHardwareNotFound)
{
    setenv("TRAMELO_SERIAL_PORTS", "/dev/no-such-port", 1);
    // The braces run the six operations in order, on one controller. An operation that wrongly
    // succeeded would give "<no error>", which fails the prefix check below.
    const std::string failures[] = {
        FailureOf([&] { Write({"B1 0 1"}); }),
        FailureOf([&] { Read(); }),
        FailureOf([&] { controller.TestLine({"B1 0 1"}, "B1", cancel, progress); }),
        FailureOf([&] { controller.SendAndWait("N1 L", cancel, progress); }),
        FailureOf([&] { controller.ReadList("N", cancel, progress); }),
        FailureOf([&] { controller.ReadRawCode("1", cancel, progress); }),
    };
    for (const std::string& failure : failures)
        EXPECT_EQ(failure.substr(0, 18), "hardware not found");
    EXPECT_FALSE(controller.LeftIncompleteProgram());  // nothing was erased
    // Searching alone reports failure by an empty name instead of an exception.
    EXPECT_EQ(controller.FindController(cancel, progress), "");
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

// The total must not be zero; callers skip reports that have none.
double Fraction(const suite::Progress& progress)
{
    return double(progress.done) / double(progress.total);
}

}  // namespace

// A raw code is a thousand bytes each way, a text line a few dozen: the time left must not
// grow while raw codes go out, so the work counts them as what they cost.
TEST_F(ControllerTest, AWriteCountsEachLineAsTheWorkItIs)
{
    const auto simulator = StartSimulator();
    Write({"B1 0 1", "C7 " + RawCode(7), "B2 0 1"});
    // The gauge after each counted step: before the first line and after each.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> work;
    for (const suite::Progress& report : progress.reports)
        if (report.total > 0 && (work.empty() || work.back().first != report.done))
            work.emplace_back(report.done, report.total);
    // Three lines give four readings: 0, then the sum after B1, C7 and B2. The differences between
    // neighbours are therefore the cost of each line.
    ASSERT_EQ(work.size(), 4u);
    const std::uint64_t total = work.back().second;
    // The first reading already has the final total, so the whole work is known before the first
    // line goes out.
    EXPECT_EQ(work.front(), std::make_pair(std::uint64_t{0}, total));
    EXPECT_EQ(work.back().first, total);
    const std::uint64_t text = work[1].first - work[0].first;
    const std::uint64_t raw = work[2].first - work[1].first;
    EXPECT_GT(raw, 5 * text) << raw << " against " << text;
    // Every command waits for silence first: a text line is never counted as nothing.
    EXPECT_GE(text, std::uint64_t(TestTimeouts().drainMs));
}

// A read estimates the raw slots until the controller names them; when there are more than
// estimated, the gauge waits instead of moving back.
TEST(ControllerWork, TheGaugeNeverMovesBack)
{
    RecordingProgress sink;
    ControllerProgress progress(ControllerOperation::Read, sink);
    // The first two numbers are the count shown, the last two the work behind the gauge. Here 300
    // of 3700 is about 8 %; the next call, with 300 of 10700, would fall to about 3 %, so the
    // gauge must hold until the work catches up at 6000.
    progress.Count(3, 37, 300, 3700);
    progress.Count(3, 107, 300, 10700);
    progress.Count(60, 107, 6000, 10700);
    progress.Count(107, 107, 10700, 10700);
    double furthest = 0;
    for (const suite::Progress& report : sink.reports) {
        if (report.total == 0)
            continue;
        // The small tolerance allows for rounding when a held position is expressed against a
        // different total.
        EXPECT_GE(Fraction(report), furthest - 1e-9) << report.text;
        furthest = std::max(furthest, Fraction(report));
    }
    EXPECT_EQ(sink.reports.back().done, sink.reports.back().total);
    // The count itself is the real one.
    ASSERT_EQ(sink.reports.size(), 4u);  // one report a step
    // Although the gauge holds still at this step, the text uses the new total at once: 3 done, so
    // the fourth of 107.
    EXPECT_EQ(sink.reports[1].text, "Leyendo QTR: 4 de 107");
}

}  // namespace tramelo
