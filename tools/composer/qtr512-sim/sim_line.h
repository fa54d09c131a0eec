#pragma once
// The simulated controller's end of the serial line: a pseudo-terminal master, with the
// bytes optionally paced at the real line speed in both directions.

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace tramelo::sim {

class SimLine {
public:
    using Clock = std::chrono::steady_clock;

    SimLine(bool pace, std::string linkPath);
    ~SimLine();
    SimLine(const SimLine&) = delete;
    SimLine& operator=(const SimLine&) = delete;

    /// Makes a new pseudo-terminal, prints its path on standard output, updates the link.
    void Open();
    /// Drops the line as an unplugged adapter would, then opens a new one.
    void HangUp();

    /// The next byte the host sent, or nothing after `timeoutMs` without one.
    std::optional<std::uint8_t> Receive(int timeoutMs);
    void Send(std::string_view bytes);
    /// Sends what the line takes at once; true when it took all of `bytes`.
    bool SendWithoutWaiting(std::string_view bytes);
    /// Whether the host sent something within `timeoutMs`; it stays to be received.
    bool HasInput(int timeoutMs);
    /// Discards what the host sends until it has been quiet for `quietMs`.
    void DiscardUntilQuiet(int quietMs);
    /// Waits, still taking in what arrives meanwhile.
    void Wait(std::chrono::milliseconds time);

private:
    struct Arrival {
        std::uint8_t byte;
        Clock::time_point at;
    };
    void Close();
    void Collect(Clock::time_point until);

    bool pace_;
    std::string linkPath_;
    Clock::duration byteTime_;
    int master_ = -1;
    int slave_ = -1;  // held open so that the master never sees a hang-up between host sessions
    std::deque<Arrival> pending_;
    Clock::time_point receiveClock_{};
    Clock::time_point sendClock_{};
};

}  // namespace tramelo::sim
