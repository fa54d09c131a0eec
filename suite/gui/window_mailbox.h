#pragma once
// Hands calls from any thread to the window thread, for as long as one window exists. A worker
// keeps a copy and posts its results; a result that arrives after the user closed the window is
// dropped instead of reaching a destroyed window.

#include <atomic>
#include <functional>
#include <memory>

class wxWindow;

namespace suite {

class WindowMailbox {
public:
    /// Create on the window thread. Every mailbox of one window shares one "still there" flag,
    /// cleared when the window starts being destroyed.
    explicit WindowMailbox(wxWindow& window);

    /// From any thread: `call` runs later on the window thread, unless the window is gone by
    /// then. Calls posted from one thread run in the order they were posted.
    void Post(std::function<void()> call) const;

private:
    std::shared_ptr<std::atomic<bool>> windowExists_;
};

}  // namespace suite
