#pragma once
// The longest stall of the window's event loop: a timer on the window thread that should tick
// every few milliseconds. While the loop turns, ticks come at that pace; the longest gap between
// two ticks is the longest time the window could not paint or answer the user.

#include <wx/timer.h>

#include <chrono>
#include <functional>

namespace suite::bench {

class StallMeter {
public:
    using Clock = std::chrono::steady_clock;

    explicit StallMeter(std::chrono::milliseconds interval = std::chrono::milliseconds(5));
    StallMeter(const StallMeter&) = delete;
    StallMeter& operator=(const StallMeter&) = delete;

    /// Starts ticking; gaps are measured from now, and earlier ones are forgotten.
    void Start();
    void Stop();

    /// The phase a benchmark is about (traffic flowing, a progress window up): a gap counts
    /// for it when `watched` held at both ticks that bound it.
    void Watch(std::function<bool()> watched) { watched_ = std::move(watched); }
    /// Runs on every tick after the gap was noted, on the window thread.
    void OnTick(std::function<void()> tick) { tick_ = std::move(tick); }

    std::chrono::milliseconds Interval() const { return interval_; }
    long Ticks() const { return ticks_; }
    /// The longest gap since Start, and how long after Start it began.
    Clock::duration LongestGap() const { return longest_; }
    Clock::duration LongestGapStart() const { return longestStart_; }
    /// The longest gap within the watched phase.
    Clock::duration LongestWatchedGap() const { return longestWatched_; }

private:
    void Tick();

    const std::chrono::milliseconds interval_;
    wxTimer timer_;
    std::function<bool()> watched_;
    std::function<void()> tick_;
    Clock::time_point started_;
    Clock::time_point lastTick_;
    bool lastTickWatched_ = false;
    long ticks_ = 0;
    Clock::duration longest_{};
    Clock::duration longestStart_{};
    Clock::duration longestWatched_{};
};

}  // namespace suite::bench
