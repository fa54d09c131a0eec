#pragma once
// One open serial port on POSIX termios, owned by the object. The port is opened exclusively
// (TIOCEXCL and an flock, as root bypasses TIOCEXCL), set to 8 data bits, one stop bit and the
// given baud rate and parity, in raw mode, and read one byte at a time with a total time-out.

#include "suite/error.h"

#include <termios.h>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tramelo {

/// A serial port failed; raised itself when the port's settings or time-outs cannot be read or
/// set, and the base of the two failures that callers tell apart.
class SerialPortError : public suite::Error {
public:
    using suite::Error::Error;
};

/// The port cannot be opened ("can't open port"). Keeps the system's reason so that the
/// controller search can tell the user why a port was refused (port_access.h).
class SerialPortOpenError : public SerialPortError {
public:
    SerialPortOpenError(std::string path, int errorNumber);
    const std::string& Path() const { return path_; }
    int ErrorNumber() const { return errorNumber_; }

private:
    std::string path_;
    int errorNumber_;
};

/// A read brought no byte: none came within the read time-out ("timeout"), or the read failed
/// ("read port error", also when the device has gone away, which a write finds out too).
class SerialPortReadError : public SerialPortError {
public:
    using SerialPortError::SerialPortError;
};

/// A read or write was stopped from another thread (PortInterrupt) before it could end.
class SerialPortInterruptedError : public SerialPortError {
public:
    SerialPortInterruptedError() : SerialPortError("interrupted") {}
};

/// Stops the reads and writes of the ports that watch it, from any thread: a controller that
/// never stops sending would otherwise keep every read busy, and one that stops draining
/// would keep a write waiting. The stop takes effect `grace` after the request, so that work
/// which stops by itself at its next whole command has the chance to.
class PortInterrupt {
public:
    void Request(std::chrono::milliseconds grace);
    [[nodiscard]] bool IsDue() const;
    /// While a block of data is under way the stop waits `extra` longer, so that a controller
    /// that keeps acknowledging is not left with half a block.
    void ExtendWhileInBlock(bool inBlock, std::chrono::milliseconds extra);

private:
    static constexpr std::int64_t NotRequested = INT64_MAX;
    std::atomic<std::int64_t> dueNs_{NotRequested};
    std::atomic<std::int64_t> extraNs_{0};
};

/// A byte arrived with a parity or framing error (or a break): what was read is not what the
/// controller sent.
class SerialPortParityError : public SerialPortError {
public:
    SerialPortParityError() : SerialPortError("parity error") {}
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
    /// Raises SerialPortParityError for a byte the line received damaged.
    std::uint8_t ReadByte();
    /// While a read waits for a byte, `check` is called at least every WaitCheckMs; it may
    /// throw to stop the wait (a user's cancel). An empty function waits without checks.
    void SetWaitCheck(std::function<void()> check) { waitCheck_ = std::move(check); }
    static constexpr int WaitCheckMs = 50;
    /// From now on every read and write ends with SerialPortInterruptedError once `interrupt`
    /// is due, also while bytes keep arriving.
    void WatchInterrupt(std::shared_ptr<const PortInterrupt> interrupt)
    {
        interrupt_ = std::move(interrupt);
    }
    /// Writes one byte; raises SerialPortError "write port error" when the device refuses
    /// it or does not take it within the write time-out, and SerialPortReadError "read port
    /// error" when the device has gone away, as a read does.
    void WriteByte(std::uint8_t byte);
    void Close();

    bool IsOpen() const { return fd_ >= 0; }
    int NativeHandle() const { return fd_; }
    const std::string& Path() const { return path_; }

    /// Bytes moved by every port of the process since it started (for the benchmarks).
    static std::uint64_t TotalBytesRead();
    static std::uint64_t TotalBytesWritten();

private:
    std::uint8_t ReadLineByte();

    int fd_ = -1;
    int readTimeoutMs_ = 0;
    bool errorsMarked_ = false;  // damaged bytes come as 0xFF 0x00 byte, 0xFF as 0xFF 0xFF
    std::string path_;
    std::function<void()> waitCheck_;
    std::shared_ptr<const PortInterrupt> interrupt_;
};

/// Turns `settings` into the raw line format; false for a rate or size the port cannot have.
bool MakeLineSettings(termios& settings, int baudRate, int dataBits, Parity parity);

/// The device path of a port name: names without a slash live under /dev.
std::string SerialDevicePath(const std::string& portName);

}  // namespace tramelo
