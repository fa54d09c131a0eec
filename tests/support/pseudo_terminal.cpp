/*
 * Opens both ends of a pseudo-terminal and sets its mode and size before a program writes to it.
 */
#include "tests/support/pseudo_terminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

namespace suite::test {

std::pair<int, int> OpenPseudoTerminal(int columns)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0)
        throw std::runtime_error("cannot open a pseudo-terminal");
    // The name is asked for only after both grantpt and unlockpt succeed; a failure leaves it null
    // and the descriptor below at -1.
    const char* name =
        ::grantpt(master) == 0 && ::unlockpt(master) == 0 ? ::ptsname(master) : nullptr;
    // O_NOCTTY keeps this from becoming the test process's controlling terminal.
    const int terminal = name == nullptr ? -1 : ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0) {
        ::close(master);
        throw std::runtime_error("cannot open a pseudo-terminal");
    }
    termios settings{};
    ::tcgetattr(terminal, &settings);
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    ::tcsetattr(terminal, TCSANOW, &settings);
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = 24;
    ::ioctl(terminal, TIOCSWINSZ, &size);
    return {master, terminal};
}

}  // namespace suite::test
