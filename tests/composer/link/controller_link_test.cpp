// Finding the controller and the protocol primitives, against the simulated QTR512 (and, for
// reply lines the simulator never sends, a scripted controller on a pseudo-terminal).

#include "composer/link/controller_error.h"
#include "composer/link/controller_link.h"
#include "tests/composer/link/link_test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <map>
#include <thread>

namespace tramelo {

namespace {

// Reads two hex digits per byte, so "20DF" gives 0x20, 0xDF. An odd last digit is dropped, an
// empty string gives no bytes, and a pair that does not start with a hex digit makes std::stoi
// throw.
std::vector<std::uint8_t> Bytes(const std::string& hex)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// A controller that answers each command with fixed bytes, for reply shapes at the edge.
class ScriptedController {
public:
    // The thread starts last, in the body, when the replies, the descriptor and stop_ are all
    // initialised, because Serve uses them at once.
    explicit ScriptedController(std::map<std::string, std::string> replies)
        : replies_(std::move(replies))
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        // Both calls must come before the other end is opened: a pseudo-terminal's slave stays
        // locked until unlockpt.
        grantpt(master_);
        unlockpt(master_);
        path_ = ptsname(master_);
        thread_ = std::thread([this] { Serve(); });
    }
    // The order matters: Serve sees the flag within one 50 ms poll, and the descriptor is closed
    // only once no thread can still be polling it.
    ~ScriptedController()
    {
        stop_ = true;
        thread_.join();
        close(master_);
    }
    const std::string& Path() const { return path_; }

private:
    // Gathers bytes up to a carriage return, which is not part of the lookup key. A command
    // without a scripted reply gets its echo and a "?" line, the refusal form.
    void Serve()
    {
        std::string command;
        while (!stop_) {
            pollfd waiter{master_, POLLIN, 0};
            if (poll(&waiter, 1, 50) <= 0 || (waiter.revents & POLLIN) == 0)
                continue;
            char c = 0;
            if (read(master_, &c, 1) != 1)
                continue;
            if (c != '\r') {
                command += c;
                continue;
            }
            const auto reply = replies_.find(command);
            const std::string bytes =
                reply != replies_.end() ? reply->second : command + "\r\n?\r\n";
            if (write(master_, bytes.data(), bytes.size()) < 0)
                return;
            command.clear();
        }
    }

    std::map<std::string, std::string> replies_;
    int master_ = -1;
    std::string path_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
};

}  // namespace

TEST(ControllerLink, FindsTheControllerBehindPortsThatDoNotAnswer)
{
    const auto simulator = StartSimulator();
    // The list is separated by colons: the search must get past a port that cannot be opened
    // before it reaches the simulator.
    setenv("TRAMELO_SERIAL_PORTS", ("/dev/no-such-port:" + simulator->Port()).c_str(), 1);
    EXPECT_TRUE(ControllerLink::ProbePort(simulator->Port()));
    ControllerLink link(DefaultPreferredPort, TestTimeouts());
    EXPECT_EQ(link.PortName(), simulator->Port());
    // The open link holds the port: nobody else can probe it meanwhile.
    EXPECT_FALSE(ControllerLink::ProbePort(simulator->Port()));
}

TEST(ControllerLink, NoAnswerAnywhereIsHardwareNotFound)
{
    const auto simulator = StartSimulator({"--silent"});
    EXPECT_FALSE(ControllerLink::ProbePort(simulator->Port()));
    try {
        ControllerLink link(DefaultPreferredPort, TestTimeouts());
        // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
        FAIL() << "found " << link.PortName();
    } catch (const ControllerError& error) {
        EXPECT_STREQ(error.what(), "hardware not found");
    }
    // The port was closed by the failed search.
    EXPECT_NO_THROW(SerialPort(simulator->Port(), 9600, 8, Parity::Even));
}

TEST(ControllerLink, CommandKeepsDataLinesOnly)
{
    // H needs a scripted answer because the link sends it to recognise a controller. The reply to
    // L mixes the echo, lines starting with a dot, an empty line and the closing ok with three
    // data lines.
    ScriptedController controller({
        {"H", "QTR512 2012.02.07\r\nok\r\n"},
        {"L", "L\r\n. working\r\n\r\n \r\ndata  1\r\n.\r\nlast\r\nok\r\n"},
        {"Q", "Q\r\nbefore\r\n?\r\n"},
    });
    ControllerLink link(controller.Path(), TestTimeouts());
    std::vector<std::string> lines;
    link.Command("L", lines);
    // A line holding one space is data while an empty one is not, and the double space in "data
    // 1" survives.
    EXPECT_EQ(lines, (std::vector<std::string>{" ", "data  1", "last"}));
    try {
        // A data line ahead of the "?" does not turn the refusal into a success.
        link.Command("Q", lines);
        FAIL();
    } catch (const ControllerError& error) {
        EXPECT_STREQ(error.what(), "error: Q");
    }
}

TEST(ControllerLink, BinaryBlocksRoundTripWithTheirAcknowledgements)
{
    const auto simulator = StartSimulator();
    ControllerLink link(DefaultPreferredPort, TestTimeouts());
    const std::vector<std::uint8_t> code = Bytes(RawCode(3));
    link.WriteBinary("D5", code);
    EXPECT_EQ(link.ReadBinary("U5"), code);
    // Slot 6 was not written, so it reads as 512 bytes of 0xFF. RawCode reduces each byte modulo
    // 0xFF and so yields none of that value, which keeps written and blank bytes distinct.
    EXPECT_EQ(link.ReadBinary("U6"), std::vector<std::uint8_t>(512, 0xFF));
}

TEST(ControllerLink, ACountOf40SendsOneBlockThenSingleBytes)
{
    const auto simulator = StartSimulator({"--announce", "40"});
    ControllerLink link(DefaultPreferredPort, TestTimeouts());
    const std::vector<std::uint8_t> code = Bytes(RawCode(4));
    link.WriteBinary("D5", code);
    std::vector<std::uint8_t> expected(code.begin(), code.begin() + 40);
    // Pads the 40 bytes sent with 472 of 0xFF. A 41st byte stored by mistake would differ from the
    // padding.
    expected.resize(512, 0xFF);
    EXPECT_EQ(link.ReadBinary("U5"), expected);
}

TEST(ControllerLink, NeverSendsMoreBytesThanItHolds)
{
    // 600 is more than the 512 bytes of the code, so the write has to fail before the first data
    // byte, not after the 512th.
    const auto simulator = StartSimulator({"--announce", "600"});
    ControllerLink link(DefaultPreferredPort, TestTimeouts());
    try {
        link.WriteBinary("D5", Bytes(RawCode(5)));
        FAIL();
    } catch (const ControllerError& error) {
        EXPECT_STREQ(error.what(), "error: D5");
    }
    // The simulator logs on its own time, after the exception has already reached this test, so
    // the log is read after a pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_NE(simulator->Log().find("binary write D5 abandoned after 0 bytes"), std::string::npos)
        << simulator->Log();
}

}  // namespace tramelo
