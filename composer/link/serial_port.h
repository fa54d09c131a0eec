#pragma once
// One open serial port on POSIX termios, owned by the object. The port is opened exclusively
// (TIOCEXCL and an flock, as root bypasses TIOCEXCL), set to 8 data bits, one stop bit and the
// given baud rate and parity, in raw mode, and read one byte at a time with a total time-out.

#include <termios.h>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace tramelo {

/// A serial port failed; raised itself when the port's settings or time-outs cannot be read or
/// set, and the base of the two failures that callers tell apart.
class SerialPortError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The port cannot be opened ("can't open port"). Keeps the system's reason so that the
/// controller search can tell the user why a port was refused.
class SerialPortOpenError : public SerialPortError {
public:
    SerialPortOpenError(std::string path, int errorNumber);
    const std::string& Path() const { return path_; }
    int ErrorNumber() const { return errorNumber_; }
    /// Spanish explanation for the user when the reason is one a user can fix (no permission
    /// on the device); empty otherwise.
    std::string Explanation() const;

private:
    std::string path_;
    int errorNumber_;
};

/// A read brought no byte: none came within the read time-out ("timeout"), or the read failed
/// ("read port error", also when the device has gone away).
class SerialPortReadError : public SerialPortError {
public:
    using SerialPortError::SerialPortError;
};

/// Parity codes as the controller link passes them.
enum class Parity { None = 0, Odd = 1, Even = 2 };

class SerialPort {
public:
    /// Opens and configures; whatever Open or Configure raise passes to the caller.
    SerialPort(const std::string& portName, int baudRate, int dataBits, Parity parity);
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;
    SerialPort(SerialPort&& other) noexcept;
    SerialPort& operator=(SerialPort&& other) noexcept;

    void Open(const std::string& portName);
    void Configure(int baudRate, int dataBits, Parity parity);
    void SetReadTimeout(int milliseconds);
    /// Waits at most the read time-out for one byte and returns as soon as one is there.
    std::uint8_t ReadByte();
    /// While a read waits for a byte, `check` is called at least every WaitCheckMs; it may
    /// throw to stop the wait (a user's cancel). An empty function waits without checks.
    void SetWaitCheck(std::function<void()> check) { waitCheck_ = std::move(check); }
    static constexpr int WaitCheckMs = 50;
    /// Writes one byte; the outcome is not reported (a lost byte shows up as a wrong answer).
    void WriteByte(std::uint8_t byte);
    void Close();

    bool IsOpen() const { return fd_ >= 0; }
    int NativeHandle() const { return fd_; }
    const std::string& Path() const { return path_; }

    /// Bytes moved by every port of the process since it started (for the benchmarks).
    static std::uint64_t TotalBytesRead();
    static std::uint64_t TotalBytesWritten();

private:
    int fd_ = -1;
    int readTimeoutMs_ = 0;
    std::string path_;
    std::function<void()> waitCheck_;
};

/// Turns `settings` into the raw line format; false for a rate or size the port cannot have.
bool MakeLineSettings(termios& settings, int baudRate, int dataBits, Parity parity);

/// The device path of a port name: names without a slash live under /dev.
std::string SerialDevicePath(const std::string& portName);

}  // namespace tramelo
