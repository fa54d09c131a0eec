// The serial port on a pseudo-terminal: line settings, exclusive use, the read model and
// the reasons a port cannot be opened.

#include "composer/link/controller.h"
#include "composer/link/controller_error.h"
#include "composer/link/controller_link.h"
#include "composer/link/serial_port.h"
#include "composer/link/serial_port_list.h"
#include "tests/composer/link/link_test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace tramelo {

namespace {

// A pseudo-terminal pair made by the test itself, for the read model.
struct PseudoTerminal {
    // -1 means no open descriptor; CloseMaster relies on it to close the master once.
    int master = -1;
    // Path of the other end, which the tests hand to SerialPort to open by name.
    std::string slave;
    // The slave cannot be opened until unlockpt has run on the master, so the order of the calls
    // matters. O_NOCTTY keeps the pair from becoming the controlling terminal of the test process.
    PseudoTerminal()
    {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(master);
        unlockpt(master);
        slave = ptsname(master);
    }
    ~PseudoTerminal() { CloseMaster(); }
    // Closing the master hangs up the slave, which is how the tests play a device that is
    // unplugged. Setting master to -1 makes a later call, the destructor's included, do nothing.
    void CloseMaster()
    {
        if (master >= 0)
            close(master);
        master = -1;
    }
};

// The user is changed last: once setuid has given up root, the process may no longer change its
// groups. The chain stops at the first call that fails, and the result is true only when all three
// worked.
bool DropPrivileges()
{
    return setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0;
}

// Some containers keep root from changing its user; the refusal cannot be produced there.
bool CanDropPrivileges()
{
    // The drop cannot be undone, so a child process tries it and the test process keeps its own
    // user. The child ends with _exit so that it does not run the exit handlers or flush the
    // buffers it inherited.
    const pid_t child = fork();
    if (child == 0)
        _exit(DropPrivileges() ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first; a child
    // ended by a signal counts as unable.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// The settings start with flags contrary to the wanted ones, such as CS7, odd parity and two stop
// bits, so MakeLineSettings must clear them and cannot pass by only adding its own.
TEST(SerialPort, LineSettingsAreRaw9600EightEvenOne)
{
    termios settings{};
    settings.c_iflag = ICRNL | IXON | IXOFF | ISTRIP;
    settings.c_oflag = OPOST | ONLCR;
    settings.c_lflag = ECHO | ICANON | ISIG | IEXTEN;
    settings.c_cflag = CS7 | PARODD | CSTOPB;
    ASSERT_TRUE(MakeLineSettings(settings, 9600, 8, Parity::Even));
    EXPECT_EQ(cfgetospeed(&settings), B9600);
    EXPECT_EQ(cfgetispeed(&settings), B9600);
    // CSIZE masks the whole size field, so this fails if the CS7 set above is left in place or
    // mixed in wrongly.
    EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_TRUE(settings.c_cflag & PARENB);
    EXPECT_FALSE(settings.c_cflag & PARODD);
    EXPECT_FALSE(settings.c_cflag & CSTOPB);
    EXPECT_TRUE(settings.c_cflag & CREAD);
    EXPECT_TRUE(settings.c_cflag & CLOCAL);
    EXPECT_EQ(settings.c_lflag & (ECHO | ECHONL | ICANON | ISIG | IEXTEN), 0u);
    EXPECT_EQ(settings.c_iflag & (ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP), 0u);
    EXPECT_EQ(settings.c_oflag & OPOST, 0u);
    // Damaged bytes are checked and marked, never passed on or dropped silently.
    EXPECT_EQ(settings.c_iflag & (INPCK | PARMRK), static_cast<tcflag_t>(INPCK | PARMRK));
    // With IGNPAR set the terminal would throw away bytes with a parity error, and PARMRK would
    // have nothing to mark.
    EXPECT_EQ(settings.c_iflag & IGNPAR, 0u);

    // The same structure is used again, so PARODD must be set now after the even case cleared it.
    ASSERT_TRUE(MakeLineSettings(settings, 9600, 8, Parity::Odd));
    EXPECT_TRUE(settings.c_cflag & PARODD);
    // There is no termios speed constant for 9601 and no character size for 9 bits; both are
    // answered with false.
    EXPECT_FALSE(MakeLineSettings(settings, 9601, 8, Parity::Even));
    EXPECT_FALSE(MakeLineSettings(settings, 9600, 9, Parity::Even));
}

TEST(SerialPort, OpensThePortWithTheControllersLineFormat)
{
    // What a pseudo-terminal can hold of the format: it has no parity bit at all.
    const auto simulator = StartSimulator();
    SerialPort port(simulator->Port(), 9600, 8, Parity::Even);
    termios settings{};
    // The settings are read back through the port's own descriptor, so the checks see what the
    // terminal holds after opening and not what was asked for.
    ASSERT_EQ(tcgetattr(port.NativeHandle(), &settings), 0);
    EXPECT_EQ(cfgetospeed(&settings), B9600);
    EXPECT_EQ(cfgetispeed(&settings), B9600);
    EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_FALSE(settings.c_cflag & PARODD);
    EXPECT_FALSE(settings.c_cflag & CSTOPB);
    EXPECT_EQ(settings.c_lflag & (ECHO | ECHONL | ICANON | ISIG | IEXTEN), 0u);
    EXPECT_EQ(settings.c_iflag & (ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP), 0u);
    EXPECT_EQ(settings.c_oflag & OPOST, 0u);
    // Kept by the pseudo-terminal too: a 0xFF byte comes doubled, as on a real port, and the
    // binary test below reads it back as one.
    EXPECT_TRUE(settings.c_iflag & PARMRK);
}

TEST(SerialPort, IsExclusiveUntilClosed)
{
    const auto simulator = StartSimulator();
    // Held by pointer so that the port can be closed in the middle of the test.
    auto first = std::make_unique<SerialPort>(simulator->Port(), 9600, 8, Parity::Even);
    try {
        SerialPort second(simulator->Port(), 9600, 8, Parity::Even);
        FAIL() << "a port in use was opened twice";
    } catch (const SerialPortOpenError& error) {
        // The text is the same as for a missing device; only ErrorNumber tells the two apart. On
        // Linux, opening a terminal in exclusive mode gives EBUSY, and a lock already taken
        // without waiting gives EWOULDBLOCK, so either passes.
        EXPECT_STREQ(error.what(), "can't open port");
        // Told to the user as a port in use.
        EXPECT_TRUE(error.ErrorNumber() == EBUSY || error.ErrorNumber() == EWOULDBLOCK)
            << error.ErrorNumber();
    }
    // The first port has to be destroyed before the next line, which proves that closing gives up
    // the exclusive use.
    first.reset();
    EXPECT_NO_THROW(SerialPort(simulator->Port(), 9600, 8, Parity::Even));
}

TEST(SerialPort, MissingDeviceCannotBeOpened)
{
    try {
        SerialPort port("/dev/no-such-port-here", 9600, 8, Parity::Even);
        FAIL();
    } catch (const SerialPortOpenError& error) {
        EXPECT_STREQ(error.what(), "can't open port");
        EXPECT_EQ(error.ErrorNumber(), ENOENT);
    }
}

TEST(SerialPort, ReadReturnsAsSoonAsAByteIsThereAndTimesOutOtherwise)
{
    PseudoTerminal terminal;
    SerialPort port(terminal.slave, 9600, 8, Parity::Even);
    // The timeout is far above the 500 ms limit below: a read that waited for its full time would
    // take about 2000 ms and fail the test.
    port.SetReadTimeout(2000);
    ASSERT_EQ(write(terminal.master, "A", 1), 1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(port.ReadByte(), 'A');
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));

    port.SetReadTimeout(150);
    const auto waitStart = std::chrono::steady_clock::now();
    try {
        port.ReadByte();
        FAIL();
    } catch (const SerialPortReadError& error) {
        EXPECT_STREQ(error.what(), "timeout");
    }
    // The limit is 10 ms under the timeout of 150, which leaves room for a timer that ends
    // slightly early.
    EXPECT_GE(std::chrono::steady_clock::now() - waitStart, std::chrono::milliseconds(140));
}

TEST(SerialPort, CarriesBinaryBytesUnchanged)
{
    PseudoTerminal terminal;
    SerialPort port(terminal.slave, 9600, 8, Parity::Even);
    port.SetReadTimeout(1000);
    // These are bytes a terminal in its usual mode would change or act on: CR, LF, XON, XOFF,
    // Ctrl-C, delete. With PARMRK a data 0xFF arrives as 0xFF 0xFF, while 0xFF 0x00 starts an
    // error mark, so the final pair FF 00 comes in as FF FF 00 and ReadByte must give back exactly
    // two bytes.
    const unsigned char sent[] = {0x0D, 0x0A, 0x11, 0x13, 0x03, 0x7F, 0xFF, 0x00};
    ASSERT_EQ(write(terminal.master, sent, sizeof sent), static_cast<ssize_t>(sizeof sent));
    for (const unsigned char byte : sent)
        EXPECT_EQ(port.ReadByte(), byte);
    for (const unsigned char byte : sent)
        port.WriteByte(byte);
    unsigned char received[sizeof sent] = {};
    std::size_t got = 0;
    // A terminal read may return fewer bytes than asked for, so the pieces are gathered until all
    // eight are in.
    while (got < sizeof sent) {
        const ssize_t n = read(terminal.master, received + got, sizeof sent - got);
        ASSERT_GT(n, 0);
        got += static_cast<std::size_t>(n);
    }
    EXPECT_EQ(0, memcmp(sent, received, sizeof sent));
}

TEST(SerialPort, ALostDeviceIsAReadError)
{
    PseudoTerminal terminal;
    SerialPort port(terminal.slave, 9600, 8, Parity::Even);
    // A lost device must be noticed at once: the test allows 1000 ms, half of this timeout, and
    // expects a text other than "timeout".
    port.SetReadTimeout(2000);
    // The master is closed only after the port is open, since the failure under test is that of
    // the read and not of the opening.
    terminal.CloseMaster();
    const auto start = std::chrono::steady_clock::now();
    try {
        port.ReadByte();
        FAIL();
    } catch (const SerialPortReadError& error) {
        EXPECT_STREQ(error.what(), "read port error");
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
}

// A device gone away is lost to a write as to a read: the user reads the same message.
TEST(SerialPort, AByteToADeviceGoneAwayIsTheLostDeviceError)
{
    PseudoTerminal terminal;
    SerialPort port(terminal.slave, 9600, 8, Parity::Even);
    terminal.CloseMaster();
    try {
        port.WriteByte('H');
        FAIL() << "a byte to a device gone away was taken as written";
    } catch (const SerialPortReadError& error) {
        EXPECT_STREQ(error.what(), "read port error");
        // The message for the user keeps the text of the exception in brackets at its end.
        EXPECT_EQ(SerialFailureText(error),
                  "se perdió la comunicación con el controlador (read port error)");
    }
}

// EXPECT_EXIT runs its block in a child process, so neither the lost privileges nor the changed
// mode of the device disturb the checks in the parent. Exit codes tell the outcomes apart: 0 the
// expected text, 1 another text, 2 the link was opened, 3 privileges not dropped, 4 chmod failed.
TEST(SerialPortDeathTest, AUserWithoutPermissionLearnsWhyTheControllerIsNotFound)
{
    if (geteuid() == 0 && !CanDropPrivileges())
        GTEST_SKIP() << "this root cannot become an unprivileged user";
    const auto simulator = StartSimulator();
    const std::string device = simulator->Device();
    const std::string expected = "hardware not found\nsin permiso para abrir el puerto " + device;
    EXPECT_EXIT(
        {
            // Root is never refused: drop to an unprivileged user, as an installer would be.
            if (geteuid() != 0) {
                // For an ordinary user who owns the device, mode 0 takes away even the owner's
                // access, so no change of user is needed.
                if (chmod(device.c_str(), 0) != 0)
                    _exit(4);
            } else if (!DropPrivileges()) {
                _exit(3);
            }
            try {
                ControllerLink link(device, TestTimeouts());
            } catch (const ControllerError& error) {
                const std::string text = error.what();
                // EXPECT_EXIT matches its pattern against the child's stderr, so the text has to
                // be printed there.
                fprintf(stderr, "%s\n", text.c_str());
                // rfind with position 0 is a test for a prefix: the reason after the device path
                // may vary with the user and the port.
                _exit(text.rfind(expected, 0) == 0 ? 0 : 1);
            }
            _exit(2);
        },
        testing::ExitedWithCode(0), "sin permiso para abrir el puerto");
}

TEST(ListSerialPorts, ConfiguredPathsComeFirstInTheirOrderAndOnce)
{
    // The value has an empty entry between two colons and repeats its first path at the end. The
    // empty one is skipped and the repeated one dropped, so second-port comes out at index 1.
    setenv(SerialPortsVariable, "/tmp/first-port::/tmp/second-port:/tmp/first-port", 1);
    // The old entry shows that ListSerialPorts replaces what the vector held and does not add to
    // it.
    std::vector<std::string> names{"stale"};
    ListSerialPorts(names);
    // Only a lower limit is checked, because ports of the machine itself may follow the configured
    // ones.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "/tmp/first-port");
    EXPECT_EQ(names[1], "/tmp/second-port");
    EXPECT_EQ(std::count(names.begin(), names.end(), "/tmp/first-port"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "stale"), 0);
    // The environment belongs to the whole process; a value left here would reach the tests that
    // run afterwards.
    unsetenv(SerialPortsVariable);
}

}  // namespace tramelo
