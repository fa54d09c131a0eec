// tramelo-cli run as an installer runs it from a script: a real process, its standard output,
// standard error and exit status, against fixture files and the simulated QTR512.

#include "composer/model/program_file.h"
#include "composer/link/controller_progress.h"
#include "tests/support/child_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temporary_folder.h"
#include "tools/composer/qtr512-sim/sim_process.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <utility>

namespace {

namespace fs = std::filesystem;
using suite::test::ReadFileBytes;
using tramelo::sim::SimulatorProcess;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;       // standard error without the progress lines
    std::string progress;  // the progress lines, which go to standard error too
};

// Whether a line of standard error is one of the progress display's: what a controller
// operation reports, as plain lines since the output is no terminal.
bool IsProgressLine(const std::string& line)
{
    for (const char* start : {"Borrando", "Grabando QTR", "Grabando: línea", "Leyendo QTR",
                              "Habilitando WIFI", "Probando", "Esperando respuesta"})
        if (line.rfind(start, 0) == 0)
            return true;
    return false;
}

// Standard error split into its messages and its progress lines, each kept in order.
std::pair<std::string, std::string> SplitProgress(const std::string& err)
{
    std::string messages;
    std::string progress;
    for (std::size_t start = 0; start < err.size();) {
        const std::size_t end = std::min(err.find('\n', start), err.size() - 1);
        const std::string line = err.substr(start, end + 1 - start);
        (IsProgressLine(line) ? progress : messages) += line;
        start = end + 1;
    }
    return {messages, progress};
}

std::string WithoutProgress(const std::string& err)
{
    return SplitProgress(err).first;
}

std::string Quote(const std::string& text)
{
    return "'" + text + "'";
}

std::string Fixture(const std::string& name)
{
    return std::string(CLI_FIXTURES) + "/" + name;
}

// A private folder for the files a test makes, removed afterwards.
class CliTest : public testing::Test {
protected:
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    /// Runs tramelo-cli with the arguments (already quoted where needed); TRAMELO_SERIAL_PORTS
    /// is whatever this process has, so a running simulator is found.
    /// The shell only splits the arguments; it gives way to tramelo-cli itself.
    Outcome Run(const std::string& arguments) const
    {
        const suite::test::ChildOutcome child = suite::test::RunChild(
            {"/bin/sh", "-c", "exec " + Quote(TRAMELO_CLI) + " " + arguments});
        auto [messages, progress] = SplitProgress(child.error);
        return {child.status, child.output, messages, progress};
    }

    static std::unique_ptr<SimulatorProcess> StartSimulator(std::vector<std::string> arguments = {})
    {
        // A quick erase keeps the tests short; the protocol is the same.
        arguments.insert(arguments.begin(), {"--erase-ms", "100"});
        return std::make_unique<SimulatorProcess>(QTR512_SIM_EXECUTABLE, arguments);
    }

private:
    suite::test::TemporaryFolder folder_;
};

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Whether the simulator received `command` within a few seconds.
bool Received(const SimulatorProcess& simulator, const std::string& command)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::vector<std::string> commands = simulator.Commands();
        if (std::find(commands.begin(), commands.end(), command) != commands.end())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace

TEST_F(CliTest, HelpAndUsageErrors)
{
    const Outcome help = Run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* command : {"ports", "check ARCHIVO", "write ARCHIVO", "read [--force] ARCHIVO",
                                "verify ARCHIVO", "test ARCHIVO ELEMENTO", "TRAMELO_SERIAL_PORTS"})
        EXPECT_TRUE(Contains(help.out, command)) << command << "\n" << help.out;

    const Outcome readHelp = Run("read --help");
    EXPECT_EQ(readHelp.status, 0);
    EXPECT_TRUE(Contains(readHelp.out, "--force")) << readHelp.out;
    EXPECT_EQ(Run("help write").status, 0);

    struct Case {
        const char* arguments;
        const char* problem;
    };
    const Case usageErrors[] = {
        {"", "falta la orden"},
        {"grabar x.qirp", "orden desconocida: grabar"},
        {"--verbose", "opción desconocida: --verbose"},
        {"check", "faltan argumentos"},
        {"check a.qirp b.qirp", "sobran argumentos: b.qirp"},
        {"write --force a.qirp", "opción desconocida: --force"},
        {"read", "faltan argumentos"},
        {"ports COM1", "sobran argumentos: COM1"},
        {"test a.qirp", "faltan argumentos"},
        {"test a.qirp 7B", "elemento no válido: 7B"},
        {"test a.qirp V1", "elemento no válido: V1"},
        {"test a.qirp B", "elemento no válido: B"},
    };
    for (const Case& usage : usageErrors) {
        const Outcome outcome = Run(usage.arguments);
        EXPECT_EQ(outcome.status, 2) << usage.arguments;
        EXPECT_TRUE(Contains(outcome.err, std::string("tramelo-cli: ") + usage.problem))
            << usage.arguments << "\n"
            << outcome.err;
        EXPECT_TRUE(Contains(outcome.err, "--help' para más información")) << outcome.err;
        EXPECT_EQ(outcome.out, "") << usage.arguments;
    }
}

TEST_F(CliTest, CheckTellsValidFromInvalidWithTheProgramsOwnMessages)
{
    struct Case {
        const char* fixture;
        int status;
        std::vector<std::string> err;  // each must appear in standard error
        const char* out;
    };
    const Case cases[] = {
        {"program.qirp", 0, {}, "programa correcto (22 líneas para el controlador)"},
        {"bad_cell.qirp",
         1,
         {"bad_cell.qirp: LISTA DE COMANDOS INFRARROJOS NEC, fila 2 (contando desde 1), columna 3 "
          "(Código NEC):\n"
          "Error de sintaxis:\ncodigo no válido\n"},
         ""},
        {"unreadable.qirp",
         1,
         {"unreadable.qirp: Error de sintaxis:\nB7\n", "unreadable.qirp: Error de sintaxis: A12\n",
          "unreadable.qirp: Error de sintaxis: R PIN\n"},
         ""},
        // Raw codes have no grid check, but the controller write would refuse this one.
        {"bad_raw.qirp",
         1,
         {"bad_raw.qirp: LISTA DE COMANDOS INFRARROJOS CRUDOS, fila 2 (contando desde 1), código "
          "crudo:\n"
          "error en longitud de crudo serializado\n"},
         ""},
        {"missing.qirp", 1, {"missing.qirp: Error leyendo el archivo\n"}, ""},
    };
    for (const Case& check : cases) {
        const Outcome outcome = Run("check " + Quote(Fixture(check.fixture)));
        EXPECT_EQ(outcome.status, check.status) << check.fixture << "\n" << outcome.err;
        for (const std::string& part : check.err) {
            EXPECT_TRUE(Contains(outcome.err, part)) << outcome.err;
        }
        if (check.err.empty()) {
            EXPECT_EQ(outcome.err, "");
        }
        EXPECT_TRUE(Contains(outcome.out, check.out)) << outcome.out;
    }
    // Unreadable lines alone make the program invalid; no cell failed there.
    EXPECT_FALSE(Contains(Run("check " + Quote(Fixture("unreadable.qirp"))).err, "fila"));
}

TEST_F(CliTest, CheckShowsControlBytesOfTheFileEscaped)
{
    {
        std::ofstream file(Path("titulo.qirp"), std::ios::binary);
        file << "B1 \x1b]0;pwned\x07\x1b[2J\r\r";
    }
    const Outcome outcome = Run("check " + Quote(Path("titulo.qirp")));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err.find('\x1b'), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find('\x07'), std::string::npos) << outcome.err;
    EXPECT_TRUE(Contains(outcome.err, "\\x1b]0;pwned\\x07\\x1b[2J")) << outcome.err;
}

// What the reader could not take back is refused by check as by Guardar: a row without its
// number, and a cell holding a control character.
TEST_F(CliTest, CheckRefusesARowWithoutANumberAndAControlCharacterInACell)
{
    const std::pair<std::string, std::string> cases[] = {
        {"C\r\r",
         "LISTA DE COMANDOS INFRARROJOS CRUDOS, fila 1 (contando desde 1), columna 2 (Número de "
         "comando):\nfalta el número\n"},
        {"S3 MUTE\x1bON\rQSL3|Ampli\r\r",
         "LISTA DE COMANDOS SERIAL, fila 1 (contando desde 1), columna 3 (Comando):\nError de "
         "sintaxis:\ncaracter no permitido: carácter de control 0x1B\n"},
    };
    for (const auto& [bytes, message] : cases) {
        {
            std::ofstream file(Path("programa.qirp"), std::ios::binary);
            file << bytes;
        }
        const Outcome outcome = Run("check " + Quote(Path("programa.qirp")));
        EXPECT_EQ(outcome.status, 1) << outcome.out;
        EXPECT_TRUE(Contains(outcome.err, message)) << outcome.err;
        EXPECT_FALSE(Contains(outcome.out, "programa correcto")) << outcome.out;
    }
}

// A file far larger than any program is refused before it is read: memory stays small.
TEST_F(CliTest, AHugeFileIsRefusedBeforeItIsRead)
{
    {
        std::ofstream file(Path("enorme.qirp"), std::ios::binary);
    }
    fs::resize_file(Path("enorme.qirp"), std::uintmax_t{200} << 20);  // sparse
    suite::test::ChildProcess check({TRAMELO_CLI, "check", Path("enorme.qirp")});
    EXPECT_EQ(check.Wait(), 1);
    EXPECT_TRUE(Contains(check.Error(), "enorme.qirp: " + std::string(tramelo::FileTooLargeText)))
        << check.Error();
    EXPECT_LT(check.PeakKilobytes(), 32 * 1024) << "peak memory in kB";
}

TEST_F(CliTest, AProgramWrittenIsReadBackIntoTheSameFile)
{
    const auto simulator = StartSimulator();
    const Outcome write = Run("write " + Quote(Fixture("program.qirp")));
    ASSERT_EQ(write.status, 0) << write.err;
    EXPECT_EQ(write.err, "");
    // Standard output holds the outcome alone; the progress went to standard error.
    EXPECT_EQ(write.out, "Programa grabado en el controlador\n");
    EXPECT_EQ(write.progress.rfind("Borrando (puede tardar hasta 20 seg)\n", 0), 0u)
        << write.progress;
    EXPECT_TRUE(Contains(write.progress, "Grabando: línea 22 de 22")) << write.progress;

    const std::string copy = Path("copia.qirp");
    const Outcome read = Run("read " + Quote(copy));
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.out, "Programa leído del controlador y guardado en " + copy + "\n");
    EXPECT_EQ(read.progress.rfind("Leyendo QTR. . .\n", 0), 0u) << read.progress;
    EXPECT_TRUE(Contains(read.progress, "Leyendo QTR: 8 de 8")) << read.progress;
    EXPECT_EQ(ReadFileBytes(copy), ReadFileBytes(Fixture("program.qirp")));  // raw code included

    // An existing file is kept unless --force is given.
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << "otro";
    const Outcome refused = Run("read " + Quote(copy));
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(
        Contains(refused.err, copy + ": el archivo ya existe; use --force para reemplazarlo"))
        << refused.err;
    EXPECT_EQ(ReadFileBytes(copy), "otro");
    const Outcome forced = Run("read --force " + Quote(copy));
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(ReadFileBytes(copy), ReadFileBytes(Fixture("program.qirp")));

    // A folder that is not there fails before the controller is asked.
    const std::string nowhere = Path("falta/copia.qirp");
    const std::size_t commands = simulator->Commands().size();
    const Outcome unwritable = Run("read " + Quote(nowhere));
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.err, "tramelo-cli: " + nowhere + ": Error escribiendo el archivo\n");
    EXPECT_EQ(simulator->Commands().size(), commands);
}

TEST_F(CliTest, VerifyTellsWhetherTheControllerHoldsTheProgram)
{
    const auto simulator = StartSimulator();
    ASSERT_EQ(Run("write " + Quote(Fixture("program.qirp"))).status, 0);

    const Outcome same = Run("verify " + Quote(Fixture("program.qirp")));
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "igual\n");
    EXPECT_TRUE(Contains(same.progress, "Leyendo QTR: 8 de 8")) << same.progress;
    EXPECT_EQ(same.err, "");

    // The file changed since: one button differs, one NEC code is gone from it.
    std::string other = ReadFileBytes(Fixture("program.qirp"));
    const auto replace = [&](const std::string& from, const std::string& to) {
        const std::size_t at = other.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        other.replace(at, from.size(), to);
    };
    replace("B7 0 1\r", "B7 1 1\r");
    replace("N12 00FF00FF R 2\rQNL12|IRNEC12\r", "");
    std::ofstream(Path("otro.qirp"), std::ios::binary) << other;
    const Outcome different = Run("verify " + Quote(Path("otro.qirp")));
    EXPECT_EQ(different.status, 1);
    EXPECT_TRUE(Contains(different.out,
                         "LISTA DE BOTONES, fila 2: en la lista «B7 1 1», en el controlador "
                         "«B7 0 1»\n"
                         "LISTA DE COMANDOS INFRARROJOS NEC: el controlador tiene además "
                         "«N12 00FF00FF R 2»\n"))
        << different.out;
    EXPECT_FALSE(Contains(different.out, "igual"));
    EXPECT_TRUE(Contains(different.err,
                         "otro.qirp: el controlador no tiene este programa (2 "
                         "diferencias)"))
        << different.err;

    // Without a controller it is a failure like a read's, not a difference.
    simulator->Stop();
    const Outcome absent = Run("verify " + Quote(Fixture("program.qirp")));
    EXPECT_EQ(absent.status, 1);
    EXPECT_TRUE(Contains(absent.err, "hardware not found")) << absent.err;
    EXPECT_TRUE(Contains(absent.err, "Error leyendo el dispositivo")) << absent.err;
    EXPECT_FALSE(Contains(absent.out, "igual"));
}

TEST_F(CliTest, AnInvalidProgramIsNeitherWrittenNorTested)
{
    const auto simulator = StartSimulator();
    for (const std::string command : {"write ", "test ", "verify "}) {
        const std::string element = command == "test " ? " N3" : "";
        const Outcome outcome = Run(command + Quote(Fixture("bad_cell.qirp")) + element);
        EXPECT_EQ(outcome.status, 1) << command;
        EXPECT_TRUE(Contains(outcome.err, "Error de sintaxis:\ncodigo no válido\n")) << outcome.err;
    }
    EXPECT_TRUE(simulator->Commands().empty()) << simulator->Log();
}

TEST_F(CliTest, TestWritesTheProgramThenTestsTheElement)
{
    const auto simulator = StartSimulator();
    const Outcome outcome = Run("test " + Quote(Fixture("program.qirp")) + " b7");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "Elemento B7 probado\n");
    EXPECT_EQ(outcome.progress.rfind("Grabando QTR . . .\n", 0), 0u) << outcome.progress;
    EXPECT_TRUE(Contains(outcome.progress, "Probando . . .")) << outcome.progress;
    const std::vector<std::string> commands = simulator->Commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back(), "T B7");
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "@"), 1);

    const Outcome absent = Run("test " + Quote(Fixture("program.qirp")) + " M9");
    EXPECT_EQ(absent.status, 1);
    EXPECT_TRUE(Contains(absent.err, "program.qirp: el programa no tiene el elemento M9\n"))
        << absent.err;
}

TEST_F(CliTest, ARefusedTestShowsTheControllersError)
{
    const auto simulator = StartSimulator({"--refuse", "T N12"});
    const Outcome outcome = Run("test " + Quote(Fixture("program.qirp")) + " N12");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "tramelo-cli: error: T N12\n");
}

TEST_F(CliTest, PortsNamesTheSimulatorAsAQtr512)
{
    const auto simulator = StartSimulator();
    const Outcome outcome = Run("ports");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // The simulator's port comes first, as it is searched first.
    const std::string first = outcome.out.substr(0, outcome.out.find('\n'));
    EXPECT_EQ(first.substr(0, simulator->Port().size()), simulator->Port()) << outcome.out;
    EXPECT_TRUE(Contains(first, "  QTR512: QTR512 2012.02.07")) << outcome.out;
}

TEST_F(CliTest, ASilentControllerFailsEveryCommandWithHardwareNotFound)
{
    const auto simulator = StartSimulator({"--silent"});
    const std::string copy = Path("copia.qirp");
    struct Case {
        std::string arguments;
        std::string err;
    };
    const Case cases[] = {
        {"write " + Quote(Fixture("program.qirp")),
         "tramelo-cli: hardware not found\ntramelo-cli: Error escribiendo el dispositivo\n"},
        {"read " + Quote(copy),
         "tramelo-cli: hardware not found\ntramelo-cli: Error leyendo el dispositivo\n"},
        {"test " + Quote(Fixture("program.qirp")) + " B1", "tramelo-cli: hardware not found\n"},
        {"ports", ""},
    };
    for (const Case& silent : cases) {
        const Outcome outcome = Run(silent.arguments);
        EXPECT_EQ(outcome.status, 1) << silent.arguments;
        EXPECT_EQ(outcome.err, silent.err) << silent.arguments;
    }
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(Contains(Run("ports").out, simulator->Port() + "  sin respuesta\n"));
}

TEST_F(CliTest, AControllerThatFallsSilentMidReadTimesOutAndNoFileIsWritten)
{
    // The controller answers the search, then says nothing to the first list command: the
    // controller's own 10 s time-out ends the read.
    const auto simulator = StartSimulator({"--silent-on", "B"});
    const std::string copy = Path("copia.qirp");
    const Outcome outcome = Run("read " + Quote(copy));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
              "tramelo-cli: el controlador no responde (timeout)\ntramelo-cli: Error leyendo el "
              "dispositivo\n");
    EXPECT_FALSE(fs::exists(copy));
}

// A controller that never ends its answer does not hold Ctrl+C up: the read stops within the
// command and says the controller may still be busy.
TEST_F(CliTest, CtrlCStopsAReadFromAControllerThatKeepsTalking)
{
    const auto simulator = StartSimulator({"--chatter-on", "B"});
    const std::string copy = Path("copia.qirp");
    suite::test::ChildProcess cli({TRAMELO_CLI, "read", copy});
    ASSERT_TRUE(Received(*simulator, "B")) << simulator->Log();
    EXPECT_EQ(cli.Signal(SIGINT), 130) << cli.Error();
    EXPECT_EQ(WithoutProgress(cli.Error()),
              "tramelo-cli: Lectura cancelada. " + std::string(tramelo::CutShortText) + "\n");
    EXPECT_FALSE(fs::exists(copy));
}

// Ctrl+C stops a controller operation once the command under way is whole (never inside a raw
// code), closes the port and says what the controller holds; status 130.
TEST_F(CliTest, CtrlCStopsAtTheNextWholeCommandAndSaysWhatTheControllerHolds)
{
    const std::string incomplete =
        "tramelo-cli: Grabación cancelada: el controlador quedó con un programa incompleto.\n"
        "Grabe el programa de nuevo antes de usar el controlador.\n";
    const std::string copy = Path("copia.qirp");
    struct Case {
        const char* stage;
        std::vector<std::string> simulator;
        std::vector<std::string> arguments;
        const char* interruptedDuring;  // the command under way when Ctrl+C comes
        std::string err;
    };
    const Case cases[] = {
        // At the real line speed a raw code takes more than half a second.
        {"writing a raw code", {"--pace"}, {"write", Fixture("program.qirp")}, "D5", incomplete},
        // An erase shorter than the cancel's grace, so that it ends by itself.
        {"erasing before a test",
         {"--erase-ms", "700"},
         {"test", Fixture("program.qirp"), "B7"},
         "@",
         incomplete},
        {"reading", {"--delay", "300"}, {"read", copy}, "B", "tramelo-cli: Lectura cancelada\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        const auto simulator = StartSimulator(c.simulator);
        std::vector<std::string> command{TRAMELO_CLI};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        suite::test::ChildProcess cli(command);
        ASSERT_TRUE(Received(*simulator, c.interruptedDuring)) << simulator->Log();

        EXPECT_EQ(cli.Signal(SIGINT), 130) << cli.Error();
        EXPECT_EQ(WithoutProgress(cli.Error()), c.err);
        const std::vector<std::string> commands = simulator->Commands();
        EXPECT_EQ(commands.back(), c.interruptedDuring) << simulator->Log();
        EXPECT_FALSE(fs::exists(copy));
        // The port was let go: the next run finds the controller there.
        const Outcome ports = Run("ports");
        EXPECT_EQ(ports.status, 0) << ports.out << ports.err;
        // Once stopped, the simulator has said all it had to about a binary write left unended.
        simulator->Stop();
        EXPECT_FALSE(Contains(simulator->Log(), "abandoned")) << simulator->Log();
    }
}
