/*
 * Measures how late a timer on the window thread fires: each tick takes the gap since the last one
 * and keeps the longest, overall and within the watched phase. The gap is noted before the tick
 * callback runs, so the callback may stop the meter and read the figures.
 */
#include "bench/support/gui/stall_meter.h"

#include <algorithm>

namespace suite::bench {

StallMeter::StallMeter(std::chrono::milliseconds interval) : interval_(interval)
{
    // A timer without an owner sends its events to itself.
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
}

void StallMeter::Start()
{
    started_ = Clock::now();
    lastTick_ = started_;
    // Lets the gap from Start to the first tick count as watched; without a Watch function this is
    // false.
    lastTickWatched_ = watched_ && watched_();
    ticks_ = 0;
    longest_ = {};
    longestStart_ = {};
    longestWatched_ = {};
    timer_.Start(static_cast<int>(interval_.count()));
}

void StallMeter::Stop()
{
    timer_.Stop();
}

void StallMeter::Tick()
{
    const Clock::time_point now = Clock::now();
    const Clock::duration gap = now - lastTick_;
    if (gap > longest_) {
        longest_ = gap;
        longestStart_ = lastTick_ - started_;
    }
    const bool watched = watched_ && watched_();
    if (watched && lastTickWatched_)
        longestWatched_ = std::max(longestWatched_, gap);
    lastTickWatched_ = watched;
    lastTick_ = now;
    ++ticks_;
    if (tick_)
        tick_();
}

}  // namespace suite::bench
