// A controller that misbehaves: every fault ends the operation with its message, the port is
// closed, and the next operation works again.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "composer/link/controller.h"
#include "composer/link/controller_work.h"
#include "tests/composer/link/link_test_support.h"

namespace tramelo {

namespace {

enum class Operation { Write, Read };

struct FaultCase {
    const char* name;
    std::vector<std::string> simulatorOptions;
    Operation operation;
    std::string message;
};

std::vector<std::string> Program()
{
    return {"B1 0 1",
            "M1 N1 C7",
            "N1 20DF10EF N 1",
            "C7 " + RawCode(7),
            "A1 00FF00FF",
            "R HABILITADO N",
            "R INSTALACION -",
            "R SECTOR -",
            "R SSID -",
            "R WPA2 -",
            "R PORT 9835",
            "R DHCP N",
            "R IP 255.255.255.255",
            "R MASK 255.255.255.255",
            "R GATEWAY 255.255.255.255",
            "R DNS 255.255.255.255",
            "R PIN 0"};
}

bool RunOperation(Controller& controller, Operation operation)
{
    std::vector<std::string> lines;
    return operation == Operation::Write ? controller.WriteProgram(Program())
                                         : controller.ReadProgram(lines);
}

void PrintTo(const FaultCase& fault, std::ostream* out)
{
    *out << fault.name;
}

class ControllerFault : public testing::TestWithParam<FaultCase> {};

}  // namespace

TEST_P(ControllerFault, EndsTheOperationClosesThePortAndTheNextOneWorks)
{
    const FaultCase& fault = GetParam();
    const auto simulator = StartSimulator(fault.simulatorOptions);
    RecordingUi ui;
    Controller controller{ui, TestTimeouts()};
    if (fault.operation == Operation::Read) {
        ASSERT_TRUE(controller.WriteProgram(Program()));
    }

    EXPECT_FALSE(RunOperation(controller, fault.operation));
    EXPECT_EQ(ui.errors, std::vector<std::string>{fault.message});
    EXPECT_EQ(ui.openNotices, 0);
    EXPECT_EQ(ui.errorsShownUnderNotice, 0);
    EXPECT_TRUE(controller.LastImage().empty());
    // Nobody holds the port any more.
    EXPECT_NO_THROW(SerialPort(simulator->Port(), 9600, 8, Parity::Even));

    ui.errors.clear();
    ASSERT_TRUE(controller.WriteProgram(Program())) << ui.errors.front();
    std::vector<std::string> read;
    ASSERT_TRUE(controller.ReadProgram(read)) << ui.errors.front();
    EXPECT_EQ(read, Program());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ControllerFault,
    testing::Values(FaultCase{"SilentDuringRead",
                              {"--silent-on", "M"},
                              Operation::Read,
                              "el controlador no responde (timeout)"},
                    FaultCase{"SilentDuringWrite",
                              {"--silent-on", "M1 N1 C7"},
                              Operation::Write,
                              "el controlador no responde (timeout)"},
                    FaultCase{"SilentDuringBinaryWrite",
                              {"--silent-on", "D7"},
                              Operation::Write,
                              "el controlador no responde (timeout)"},
                    FaultCase{"RefusedList", {"--refuse", "M"}, Operation::Read, "error: M"},
                    FaultCase{"RefusedLine",
                              {"--refuse", "N1 20DF10EF N 1"},
                              Operation::Write,
                              "error: N1 20DF10EF N 1"},
                    FaultCase{"RefusedErase", {"--refuse", "@"}, Operation::Write, "error: @"},
                    FaultCase{"RefusedRawRead", {"--refuse", "U7"}, Operation::Read, "error: U7"},
                    FaultCase{
                        "WrongAcknowledgement", {"--bad-ack", "40"}, Operation::Write, "error: D7"},
                    FaultCase{"WrongAcknowledgementOfTheLastByte",
                              {"--bad-ack", "512"},
                              Operation::Write,
                              "error: D7"},
                    FaultCase{"HangUpInTheMiddleOfABlock",
                              {"--hang-up-after", "40"},
                              Operation::Write,
                              // Whether the write or the next read notices the hang-up.
                              "se perdió la comunicación con el controlador (read port error)"}),
    [](const testing::TestParamInfo<FaultCase>& param) { return std::string(param.param.name); });

TEST(ControllerSlow, ASlowControllerWithinTheTimeOutIsWaitedFor)
{
    const auto simulator = StartSimulator({"--delay", "150"});
    RecordingUi ui;
    Controller controller{ui, TestTimeouts()};
    ASSERT_TRUE(controller.WriteProgram({"B1 0 1", "C7 " + RawCode(7)}));
    std::vector<std::string> read;
    ASSERT_TRUE(controller.ReadProgram(read));
    EXPECT_EQ(read.front(), "B1 0 1");
    EXPECT_EQ(read[1], "C7 " + RawCode(7));
}

TEST(ControllerSlow, AControllerSlowerThanTheTimeOutEndsTheOperation)
{
    const auto simulator = StartSimulator({"--delay", "2000"});
    RecordingUi ui;
    Controller controller{ui, TestTimeouts()};
    std::vector<std::string> read;
    EXPECT_FALSE(controller.ReadProgram(read));
    EXPECT_EQ(ui.errors, std::vector<std::string>{"el controlador no responde (timeout)"});
    EXPECT_TRUE(read.empty());
}

// A controller that never stops talking ends the command on its own: a line longer than any
// the controller has is a protocol error at once, endless progress lines meet the command's
// deadline. Either way the memory stays bounded and the port is let go.
TEST(ControllerThatKeepsTalking, EndsTheCommandWithAProtocolErrorOrAtItsDeadline)
{
    const struct {
        const char* name;
        std::vector<std::string> simulator;
        std::string message;
    } cases[] = {
        {"bytes without a line end",
         {"--flood-on", "M"},
         "error de protocolo: el controlador envió una línea de más de 4096 caracteres (orden M)"},
        {"progress lines without end",
         {"--chatter-on", "M"},
         "el controlador no terminó la orden M en 2 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto simulator = StartSimulator(c.simulator);
        RecordingUi ui;
        LinkTimeouts timeouts = TestTimeouts();
        timeouts.commandMs = 2000;
        Controller controller{ui, timeouts};
        std::vector<std::string> read;
        EXPECT_FALSE(controller.ReadProgram(read));
        EXPECT_EQ(ui.errors, std::vector<std::string>{c.message});
        EXPECT_TRUE(read.empty());
        EXPECT_NO_THROW(SerialPort(simulator->Port(), 9600, 8, Parity::Even));
    }
}

namespace {

class DiscardedProgress : public suite::ProgressSink {
public:
    void Report(const suite::Progress&) override {}
};

bool WaitUntilReceived(const SimulatorProcess& simulator, const std::string& command)
{
    for (int i = 0; i < 500; ++i) {
        for (const std::string& received : simulator.Commands())
            if (received == command)
                return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

// The user's cancel does not wait for the controller to finish a command it will never finish:
// it stops the port's reads from the cancelling thread, and says the command was cut short.
TEST(ControllerThatKeepsTalking, ACancelEndsTheOperationLongBeforeTheCommandsDeadline)
{
    const auto simulator = StartSimulator({"--chatter-on", "M"});
    suite::CancelToken cancel;
    DiscardedProgress progress;
    WorkerControllerUi ui(ControllerOperation::Read, cancel, progress);
    LinkTimeouts timeouts = TestTimeouts();
    timeouts.commandMs = 60000;
    Controller controller{ui, timeouts};

    using Clock = std::chrono::steady_clock;
    Clock::time_point cancelled;
    std::thread user([&] {
        ASSERT_TRUE(WaitUntilReceived(*simulator, "M")) << simulator->Log();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancelled = Clock::now();
        cancel.Cancel();
    });
    std::vector<std::string> read;
    EXPECT_THROW(controller.ReadProgram(read), suite::OperationCancelled);
    const auto ended = Clock::now();
    user.join();
    const double seconds = std::chrono::duration<double>(ended - cancelled).count();
    std::cout << "cancel took effect after " << seconds << " s\n";
    EXPECT_LT(seconds, 10.0);  // the command's own deadline was a minute away
    EXPECT_TRUE(controller.WasCutShort());
    EXPECT_FALSE(controller.HoldsIncompleteProgram());
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_NO_THROW(SerialPort(simulator->Port(), 9600, 8, Parity::Even));
}

}  // namespace tramelo
