#include "tools/composer/qtr512-sim/sim_line.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace tramelo::sim {

namespace {

// 9600 baud, one start bit, eight data bits, a parity bit and one stop bit: 11 bits a byte.
constexpr auto PacedByteTime = std::chrono::nanoseconds(11LL * 1000000000LL / 9600);

[[noreturn]] void Fail(const std::string& what)
{
    std::perror(("qtr512-sim: " + what).c_str());
    std::exit(1);
}

void SetUpLikeTheController(int fd)
{
    termios settings{};
    if (tcgetattr(fd, &settings) != 0)
        Fail("tcgetattr");
    cfmakeraw(&settings);
    settings.c_cflag &= ~(CSIZE | PARODD | CSTOPB);
    settings.c_cflag |= CS8 | PARENB | CREAD | CLOCAL;
    cfsetispeed(&settings, B9600);
    cfsetospeed(&settings, B9600);
    // A pseudo-terminal keeps everything but the parity bit, which the C library reports.
    if (tcsetattr(fd, TCSANOW, &settings) != 0 && errno != EINVAL)
        Fail("tcsetattr");
}

}  // namespace

SimLine::SimLine(bool pace, std::string linkPath)
    : pace_(pace),
      linkPath_(std::move(linkPath)),
      byteTime_(pace ? PacedByteTime : Clock::duration::zero())
{}

SimLine::~SimLine()
{
    Close();
    if (!linkPath_.empty())
        unlink(linkPath_.c_str());
}

void SimLine::Open()
{
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        Fail("posix_openpt");
    const char* name = ptsname(master_);
    if (name == nullptr)
        Fail("ptsname");
    const std::string path = name;
    slave_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0)
        Fail("open " + path);
    SetUpLikeTheController(slave_);
    if (!linkPath_.empty()) {
        // Replaced in one step, so that a host never finds the link missing.
        const std::string fresh = linkPath_ + ".new";
        unlink(fresh.c_str());
        if (symlink(path.c_str(), fresh.c_str()) != 0 ||
            rename(fresh.c_str(), linkPath_.c_str()) != 0)
            Fail("symlink " + linkPath_);
    }
    std::printf("%s\n", path.c_str());
    std::fflush(stdout);
    const std::string port = linkPath_.empty() ? path : linkPath_;
    std::fprintf(stderr,
                 "qtr512-sim: simulated QTR512 on %s; start Tramelo with TRAMELO_SERIAL_PORTS=%s\n",
                 path.c_str(), port.c_str());
    pending_.clear();
}

void SimLine::Close()
{
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
    slave_ = master_ = -1;
}

void SimLine::HangUp()
{
    // The new line (and the link to it) exists before the host notices the old one is gone,
    // so that a host reconnecting at once finds it.
    const int oldMaster = master_;
    const int oldSlave = slave_;
    Open();
    ::close(oldSlave);
    ::close(oldMaster);
}

// Takes in what the host has sent until `until`, stamping each byte with the moment its last
// bit would have arrived on a real line.
void SimLine::Collect(Clock::time_point until)
{
    do {
        const auto left = std::max<long long>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(until - Clock::now()).count(), 0);
        const timespec timeout{static_cast<time_t>(left / 1000000000LL),
                               static_cast<long>(left % 1000000000LL)};
        pollfd waiter{master_, POLLIN, 0};
        const int ready = ::ppoll(&waiter, 1, &timeout, nullptr);
        if (ready > 0 && (waiter.revents & POLLIN) != 0) {
            std::uint8_t buffer[256];
            const ssize_t got = ::read(master_, buffer, sizeof buffer);
            const auto now = Clock::now();
            for (ssize_t i = 0; i < got; ++i) {
                receiveClock_ = std::max(now, receiveClock_) + byteTime_;
                pending_.push_back({buffer[i], receiveClock_});
            }
            if (got > 0)
                return;
        } else if (ready > 0) {
            // No host on the line (cannot happen while the slave is held): do not spin.
            std::this_thread::sleep_until(until);
        }
    } while (Clock::now() < until);
}

std::optional<std::uint8_t> SimLine::Receive(int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (pending_.empty() && Clock::now() < deadline)
        Collect(deadline);
    if (pending_.empty())
        return std::nullopt;
    const Arrival first = pending_.front();
    pending_.pop_front();
    while (Clock::now() < first.at)
        Collect(first.at);
    return first.byte;
}

void SimLine::Send(std::string_view bytes)
{
    for (const char c : bytes) {
        if (pace_) {
            sendClock_ = std::max(Clock::now(), sendClock_) + byteTime_;
            while (Clock::now() < sendClock_)
                Collect(sendClock_);
        }
        // A host that stopped reading gets its buffer filled; then the rest is dropped.
        for (int attempt = 0; attempt < 50; ++attempt) {
            if (::write(master_, &c, 1) == 1)
                break;
            if (errno != EAGAIN && errno != EINTR)
                return;
            pollfd waiter{master_, POLLOUT, 0};
            ::poll(&waiter, 1, 100);
        }
    }
}

bool SimLine::SendWithoutWaiting(std::string_view bytes)
{
    const ssize_t put = ::write(master_, bytes.data(), bytes.size());
    return put == static_cast<ssize_t>(bytes.size());
}

bool SimLine::HasInput(int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (pending_.empty() && Clock::now() < deadline)
        Collect(deadline);
    return !pending_.empty();
}

void SimLine::DiscardUntilQuiet(int quietMs)
{
    while (Receive(quietMs)) {
    }
}

void SimLine::Wait(std::chrono::milliseconds time)
{
    const auto until = Clock::now() + time;
    while (Clock::now() < until)
        Collect(until);
}

}  // namespace tramelo::sim
