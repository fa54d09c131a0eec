#pragma once
// Letting a window finish what a step queued (layout, paint, focus) before the clock stops, so
// a figure is what the user waits for and not only the call that started it.

class wxWindow;

namespace suite::bench {

/// Runs the pending events a few rounds: handling one often queues the next.
void Settle();

/// Settles until the X server has mapped the window (at most a second): painting a window not
/// yet on screen costs nothing and would make a figure look better than it is.
void SettleUntilShown(wxWindow& window);

}  // namespace suite::bench
