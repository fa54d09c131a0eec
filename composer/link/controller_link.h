#pragma once
// One open serial channel to a QTR512 controller: finding it by its identification, and the
// protocol primitives (command lines with echo, reply lines, binary blocks with
// acknowledgements). The port is closed when the link is destroyed.

#include "composer/link/port_access.h"
#include "composer/link/serial_port.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tramelo {

/// Per-byte read time-outs of the link. The defaults are the controller's; tests shorten them.
struct LinkTimeouts {
    int identifyMs = 100;   // the answer to "H" while searching
    int workingMs = 10000;  // every byte of a reply once the link is open
    int drainMs = 100;      // silence that ends a drain
    // The whole of one command, its drain, echo and reply included: the erase takes up to
    // 20 s, so a controller still talking after this is not going to end.
    int commandMs = 60000;
    int learnMs = 300000;  // a learn command, which waits for a key of the remote control
};

/// Longest line the controller may send: its longest list line is far shorter. A longer one
/// is a protocol error, so that a controller that never ends a line cannot fill the memory.
inline constexpr std::size_t MaxReplyLineLength = 4096;
/// Most data bytes one reply may bring, over all its lines or in one binary answer.
inline constexpr std::size_t MaxReplyBytes = 4 * 1024 * 1024;

/// What the links of the process have spent waiting for silence (for the benchmarks).
struct LinkStatistics {
    std::uint64_t drains = 0;
    std::chrono::nanoseconds drainTime{0};
};

/// What probing one port found.
struct PortProbe {
    bool answered = false;       // a QTR512 answered the identification request
    std::string identification;  // its identification line, Windows-1252 as received
    // why the port could not be opened, when the user can do something about it
    std::optional<PortRefusal> refused;
};

/// The fixed text every controller operation passes as the preferred port.
inline constexpr const char* DefaultPreferredPort = "QTR512 2012.02.07";

class ControllerLink {
public:
    /// Finds the controller: `preferredPort` first when not empty, then every listed port in
    /// order. Leaves the port open with the working time-out. Raises ControllerError
    /// "hardware not found", followed by why ports were refused when the user can do something
    /// about it (no permission, in use), told once for them all.
    /// `interrupt`, when given, stops the search and every later read and write once due.
    explicit ControllerLink(const std::string& preferredPort, const LinkTimeouts& timeouts = {},
                            std::shared_ptr<PortInterrupt> interrupt = {});

    /// Sends "H" on the port and tells whether a QTR512 answered. The port is closed again.
    static bool ProbePort(const std::string& portName, const LinkTimeouts& timeouts = {});
    /// The same probe, telling what answered or why the port was refused.
    static PortProbe IdentifyPort(const std::string& portName, const LinkTimeouts& timeouts = {});

    const std::string& PortName() const { return portName_; }

    /// Called before every command, raw read or raw write starts (never within one); it may
    /// throw to end the operation there, between two whole commands.
    void SetCommandGate(std::function<void()> gate) { commandGate_ = std::move(gate); }
    /// Called while a reply is awaited, at least every SerialPort::WaitCheckMs; it may throw to
    /// end the wait at once. For waits on the user (learning), where nothing is half sent.
    void SetWaitCheck(std::function<void()> check);

    /// Discards whatever the controller sent and was not read yet.
    void Drain();
    /// The next line: bytes up to LF, CR dropped.
    std::string ReadLine();
    /// Sends the command and CR, then reads and discards the echo line.
    void SendLine(const std::string& command);
    /// Appends the reply's data lines (not empty, not progress lines) to `lines`; raises
    /// ControllerError "error: " + command when the controller answers "?", and when the
    /// command has not ended within `limitMs` (0: the working command time).
    void Command(const std::string& command, std::vector<std::string>& lines, int limitMs = 0);
    void Erase();
    std::vector<std::uint8_t> ReadBinary(const std::string& command);
    /// Sends as many bytes as the controller asks for, in 32-byte blocks, each byte
    /// acknowledged. Refuses (ControllerError) when the controller asks for more than `bytes`.
    void WriteBinary(const std::string& command, const std::vector<std::uint8_t>& bytes);

    static LinkStatistics Statistics();

private:
    SerialPort& Port();
    void StartCommand(const std::string& command, int limitMs);
    std::uint8_t ReadByte();
    std::size_t ReadCount(const std::string& command);
    [[noreturn]] static void Fail(const std::string& command);

    LinkTimeouts timeouts_;
    std::optional<SerialPort> port_;
    std::string portName_;
    std::function<void()> commandGate_;
    std::shared_ptr<PortInterrupt> interrupt_;
    // The command under way and when it must have ended.
    std::string command_;
    int commandLimitMs_ = 0;
    std::chrono::steady_clock::time_point commandDeadline_ =
        std::chrono::steady_clock::time_point::max();
};

}  // namespace tramelo
