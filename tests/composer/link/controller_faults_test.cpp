// A controller that misbehaves: every fault ends the operation with its message, the port is
// closed, and the next operation works again.

#include "composer/link/controller.h"
#include "composer/link/controller_progress.h"
#include "tests/composer/link/link_test_support.h"
#include "tests/composer/remote_parameter_lines.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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
    std::vector<std::string> lines{"B1 0 1", "M1 N1 C7", "N1 20DF10EF N 1", "C7 " + RawCode(7),
                                   "A1 00FF00FF"};
    for (std::string& line : RemoteParameterLines())
        lines.push_back(std::move(line));
    return lines;
}

void RunOperation(Controller& controller, Operation operation)
{
    suite::CancelToken cancel;
    RecordingProgress progress;
    if (operation == Operation::Write)
        controller.WriteProgram(Program(), cancel, progress);
    else
        controller.ReadProgram(cancel, progress);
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
    Controller controller{TestTimeouts()};
    if (fault.operation == Operation::Read)
        RunOperation(controller, Operation::Write);

    EXPECT_EQ(FailureOf([&] { RunOperation(controller, fault.operation); }), fault.message);
    EXPECT_TRUE(controller.LastImage().empty());
    // A write that failed from its erase on leaves part of a program, or none; a read leaves
    // the program as it was.
    EXPECT_EQ(controller.LeftIncompleteProgram(), fault.operation == Operation::Write);
    // Nobody holds the port any more.
    EXPECT_NO_THROW(SerialPort(simulator->Port(), 9600, 8, Parity::Even));

    RunOperation(controller, Operation::Write);
    EXPECT_FALSE(controller.LeftIncompleteProgram());
    suite::CancelToken cancel;
    RecordingProgress progress;
    EXPECT_EQ(controller.ReadProgram(cancel, progress), Program());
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
    Controller controller{TestTimeouts()};
    suite::CancelToken cancel;
    RecordingProgress progress;
    controller.WriteProgram({"B1 0 1", "C7 " + RawCode(7)}, cancel, progress);
    const std::vector<std::string> read = controller.ReadProgram(cancel, progress);
    EXPECT_EQ(read.front(), "B1 0 1");
    EXPECT_EQ(read[1], "C7 " + RawCode(7));
}

TEST(ControllerSlow, AControllerSlowerThanTheTimeOutEndsTheOperation)
{
    const auto simulator = StartSimulator({"--delay", "2000"});
    Controller controller{TestTimeouts()};
    EXPECT_EQ(FailureOf([&] { RunOperation(controller, Operation::Read); }),
              "el controlador no responde (timeout)");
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
        LinkTimeouts timeouts = TestTimeouts();
        timeouts.commandMs = 2000;
        Controller controller{timeouts};
        EXPECT_EQ(FailureOf([&] { RunOperation(controller, Operation::Read); }), c.message);
        EXPECT_NO_THROW(SerialPort(simulator->Port(), 9600, 8, Parity::Even));
    }
}

namespace {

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

namespace {

// Cancels as the user would on reading a text that starts with `when`.
class CancellingProgress : public suite::ProgressSink {
public:
    CancellingProgress(suite::CancelToken& token, std::string when)
        : token_(token), when_(std::move(when))
    {}
    void Report(const suite::Progress& progress) override
    {
        if (progress.text.rfind(when_, 0) == 0)
            token_.Cancel();
    }

private:
    suite::CancelToken& token_;
    std::string when_;
};

}  // namespace

// What a stopped operation left is told of that operation alone: a read cancelled after a
// cancelled write does not say the write's incomplete program again, and a write that ended
// well clears it.
TEST(ControllerCancel, EachOperationTellsWhatItLeft)
{
    const auto simulator = StartSimulator();
    Controller controller{TestTimeouts()};
    {
        suite::CancelToken cancel;
        CancellingProgress progress(cancel, "Grabando: línea 2 de");
        EXPECT_THROW(controller.WriteProgram(Program(), cancel, progress),
                     suite::OperationCancelled);
        EXPECT_TRUE(controller.LeftIncompleteProgram());
        EXPECT_FALSE(controller.WasCutShort());
    }
    {
        suite::CancelToken cancel;
        CancellingProgress progress(cancel, "Leyendo QTR: 2 de");
        EXPECT_THROW(controller.ReadProgram(cancel, progress), suite::OperationCancelled);
        EXPECT_FALSE(controller.LeftIncompleteProgram());
    }
    {
        suite::CancelToken cancel;
        CancellingProgress progress(cancel, "Grabando: línea 2 de");
        EXPECT_THROW(controller.WriteProgram(Program(), cancel, progress),
                     suite::OperationCancelled);
        RunOperation(controller, Operation::Write);
        EXPECT_FALSE(controller.LeftIncompleteProgram());
    }
}

// The user's cancel does not wait for the controller to finish a command it will never finish:
// it stops the port's reads from the cancelling thread, and says the command was cut short.
TEST(ControllerThatKeepsTalking, ACancelEndsTheOperationLongBeforeTheCommandsDeadline)
{
    const auto simulator = StartSimulator({"--chatter-on", "M"});
    suite::CancelToken cancel;
    RecordingProgress progress;
    LinkTimeouts timeouts = TestTimeouts();
    timeouts.commandMs = 60000;
    Controller controller{timeouts};

    using Clock = std::chrono::steady_clock;
    Clock::time_point cancelled;
    std::thread user([&] {
        ASSERT_TRUE(WaitUntilReceived(*simulator, "M")) << simulator->Log();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancelled = Clock::now();
        cancel.Cancel();
    });
    EXPECT_THROW(controller.ReadProgram(cancel, progress), suite::OperationCancelled);
    const auto ended = Clock::now();
    user.join();
    const double seconds = std::chrono::duration<double>(ended - cancelled).count();
    std::cout << "cancel took effect after " << seconds << " s\n";
    EXPECT_LT(seconds, 10.0);  // the command's own deadline was a minute away
    EXPECT_TRUE(controller.WasCutShort());
    EXPECT_FALSE(controller.LeftIncompleteProgram());
    EXPECT_NO_THROW(SerialPort(simulator->Port(), 9600, 8, Parity::Even));
}

}  // namespace tramelo
