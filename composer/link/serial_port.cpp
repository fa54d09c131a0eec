#include "composer/link/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <utility>

namespace tramelo {

namespace {

std::atomic<std::uint64_t> bytesRead{0};
std::atomic<std::uint64_t> bytesWritten{0};

// Writes never time out on the controller's line; this only bounds a device that stopped
// draining its output (a port that went away) so that the caller is never stuck. A byte that
// could not be written is an error: the controller would read a different command.
constexpr int WriteStallLimitMs = 10000;

std::int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

speed_t SpeedCode(int baudRate)
{
    switch (baudRate) {
        case 300:
            return B300;
        case 600:
            return B600;
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            return B0;
    }
}

tcflag_t SizeFlag(int dataBits)
{
    switch (dataBits) {
        case 5:
            return CS5;
        case 6:
            return CS6;
        case 7:
            return CS7;
        case 8:
            return CS8;
        default:
            return 0;
    }
}

// A pseudo-terminal (the simulated controller, a socat link) has no parity bit: Linux keeps
// every other setting and drops the parity, which the C library then reports as EINVAL.
bool IsPseudoTerminal(int fd)
{
    struct stat info {};
    constexpr unsigned FirstPtySlaveMajor = 136;
    constexpr unsigned LastPtySlaveMajor = 143;
    return fstat(fd, &info) == 0 && S_ISCHR(info.st_mode) &&
           major(info.st_rdev) >= FirstPtySlaveMajor && major(info.st_rdev) <= LastPtySlaveMajor;
}

}  // namespace

void PortInterrupt::Request(std::chrono::milliseconds grace)
{
    const std::int64_t due = NowNs() + std::chrono::nanoseconds(grace).count();
    std::int64_t expected = NotRequested;
    // The first request counts: a second Ctrl+C does not postpone the stop.
    dueNs_.compare_exchange_strong(expected, due);
}

bool PortInterrupt::IsDue() const
{
    const std::int64_t due = dueNs_.load();
    return due != NotRequested && NowNs() >= due + extraNs_.load();
}

void PortInterrupt::ExtendWhileInBlock(bool inBlock, std::chrono::milliseconds extra)
{
    extraNs_.store(inBlock ? std::chrono::nanoseconds(extra).count() : 0);
}

SerialPortOpenError::SerialPortOpenError(std::string path, int errorNumber)
    : SerialPortError("can't open port"), path_(std::move(path)), errorNumber_(errorNumber)
{}

std::string SerialDevicePath(const std::string& portName)
{
    if (portName.find('/') != std::string::npos)
        return portName;
    return "/dev/" + portName;
}

SerialPort::SerialPort(const std::string& portName, int baudRate, int dataBits, Parity parity)
{
    Open(portName);
    Configure(baudRate, dataBits, parity);
}

SerialPort::~SerialPort()
{
    Close();
}

SerialPort::SerialPort(SerialPort&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      readTimeoutMs_(other.readTimeoutMs_),
      errorsMarked_(other.errorsMarked_),
      path_(std::move(other.path_)),
      waitCheck_(std::move(other.waitCheck_)),
      interrupt_(std::move(other.interrupt_))
{}

SerialPort& SerialPort::operator=(SerialPort&& other) noexcept
{
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        readTimeoutMs_ = other.readTimeoutMs_;
        errorsMarked_ = other.errorsMarked_;
        path_ = std::move(other.path_);
        waitCheck_ = std::move(other.waitCheck_);
        interrupt_ = std::move(other.interrupt_);
    }
    return *this;
}

void SerialPort::Open(const std::string& portName)
{
    Close();
    const std::string path = SerialDevicePath(portName);
    // O_NONBLOCK so that opening never waits for the modem lines; reads wait in poll instead.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw SerialPortOpenError(path, errno);
    if (!isatty(fd)) {
        ::close(fd);
        throw SerialPortOpenError(path, ENOTTY);
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || ioctl(fd, TIOCEXCL) != 0) {
        const int error = errno;
        ::close(fd);
        throw SerialPortOpenError(path, error);
    }
    fd_ = fd;
    path_ = path;
}

bool MakeLineSettings(termios& settings, int baudRate, int dataBits, Parity parity)
{
    const speed_t speed = SpeedCode(baudRate);
    const tcflag_t size = SizeFlag(dataBits);
    if (speed == B0 || size == 0)
        return false;
    // Raw mode: no echo, no line editing, no CR/LF translation, no software flow control
    // (binary raw codes may hold XON/XOFF bytes). Hardware flow control stays as it was.
    cfmakeraw(&settings);
    settings.c_iflag &= ~(IXOFF | IXANY);
    settings.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
    settings.c_cflag |= size | CREAD | CLOCAL;
    // With parity the driver checks every byte and marks a damaged one (parity, framing or
    // a break) in the input instead of passing it on as if it were good.
    settings.c_iflag &= ~(IGNPAR | ISTRIP);
    if (parity != Parity::None) {
        settings.c_cflag |= PARENB;
        settings.c_iflag |= INPCK | PARMRK;
    }
    if (parity == Parity::Odd)
        settings.c_cflag |= PARODD;
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    return cfsetispeed(&settings, speed) == 0 && cfsetospeed(&settings, speed) == 0;
}

void SerialPort::Configure(int baudRate, int dataBits, Parity parity)
{
    termios settings{};
    if (fd_ < 0 || tcgetattr(fd_, &settings) != 0) {
        Close();
        throw SerialPortError("can't get port status");
    }
    if (!MakeLineSettings(settings, baudRate, dataBits, parity) ||
        (tcsetattr(fd_, TCSANOW, &settings) != 0 && !(errno == EINVAL && IsPseudoTerminal(fd_)))) {
        Close();
        throw SerialPortError("can't set port status");
    }
    // Whatever a device sent before this program took the port belongs to nobody.
    tcflush(fd_, TCIOFLUSH);
    // What the driver kept decides how input is read (a pseudo-terminal drops the parity).
    termios kept{};
    errorsMarked_ =
        tcgetattr(fd_, &kept) == 0 && (kept.c_iflag & PARMRK) != 0 && (kept.c_iflag & ISTRIP) == 0;
}

void SerialPort::SetReadTimeout(int milliseconds)
{
    if (fd_ < 0 || milliseconds < 0)
        throw SerialPortError("can't set timeouts");
    readTimeoutMs_ = milliseconds;
}

std::uint8_t SerialPort::ReadByte()
{
    const std::uint8_t byte = ReadLineByte();
    if (!errorsMarked_ || byte != 0xFF)
        return byte;
    if (ReadLineByte() == 0xFF)
        return 0xFF;
    // 0xFF 0x00 and the damaged byte.
    ReadLineByte();
    throw SerialPortParityError();
}

std::uint8_t SerialPort::ReadLineByte()
{
    if (fd_ < 0)
        throw SerialPortReadError("read port error");
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(readTimeoutMs_);
    for (;;) {
        if (interrupt_ && interrupt_->IsDue())
            throw SerialPortInterruptedError();
        std::uint8_t byte = 0;
        const ssize_t got = ::read(fd_, &byte, 1);
        if (got == 1) {
            ++bytesRead;
            return byte;
        }
        // End of file or an error other than "nothing yet": the device has gone away.
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            throw SerialPortReadError("read port error");
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            throw SerialPortReadError("timeout");
        if (waitCheck_)
            waitCheck_();
        pollfd waiter{fd_, POLLIN, 0};
        const long slice = waitCheck_ || interrupt_ ? std::min<long>(left, WaitCheckMs) : left;
        const int ready = ::poll(&waiter, 1, static_cast<int>(slice));
        if (ready < 0 && errno != EINTR)
            throw SerialPortReadError("read port error");
        if (ready > 0 && (waiter.revents & POLLIN) == 0 &&
            (waiter.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
            throw SerialPortReadError("read port error");
    }
}

void SerialPort::WriteByte(std::uint8_t byte)
{
    if (fd_ < 0)
        throw SerialPortError("write port error");
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(WriteStallLimitMs);
    for (;;) {
        if (interrupt_ && interrupt_->IsDue())
            throw SerialPortInterruptedError();
        const ssize_t put = ::write(fd_, &byte, 1);
        if (put == 1) {
            ++bytesWritten;
            return;
        }
        if (put < 0 && errno == EINTR)
            continue;
        // The device has gone (unplugged, the line hung up): the same loss a read reports.
        if (put < 0 && (errno == EIO || errno == ENXIO || errno == ENODEV))
            throw SerialPortReadError("read port error");
        if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                    .count();
            if (left > 0) {
                pollfd waiter{fd_, POLLOUT, 0};
                ::poll(&waiter, 1, static_cast<int>(std::min<long>(left, WaitCheckMs)));
                continue;
            }
        }
        throw SerialPortError("write port error");
    }
}

void SerialPort::Close()
{
    if (fd_ < 0)
        return;
    // The exclusive flag belongs to the terminal, not to this descriptor: clear it, or the
    // port stays locked while another process (a simulator) keeps it open.
    ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}

std::uint64_t SerialPort::TotalBytesRead()
{
    return bytesRead;
}
std::uint64_t SerialPort::TotalBytesWritten()
{
    return bytesWritten;
}

}  // namespace tramelo
