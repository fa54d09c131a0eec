#pragma once
// What the controller operations need of whoever talks to the user: the window program
// implements it with progress reports from its worker, the command line with the terminal.
// Every text is UTF-8.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tramelo {

/// A busy notice is shown while the object lives and removed when it is destroyed.
class BusyNotice {
public:
    virtual ~BusyNotice() = default;
};

/// A way to be told of a cancel at once, kept while the object lives.
class CancelWatch {
public:
    virtual ~CancelWatch() = default;
};

class ControllerUi {
public:
    virtual ~ControllerUi() = default;
    /// Shows an error or notice and returns when the user has seen it (modal in a window).
    virtual void ShowError(const std::string& text) = 0;
    /// Shows `text` until the returned notice is destroyed. Notices may nest.
    virtual std::unique_ptr<BusyNotice> ShowBusy(const std::string& text) = 0;
    /// Steps done of a whole write or read, for a progress line; optional.
    virtual void ShowProgress(std::size_t done, std::size_t total)
    {
        static_cast<void>(done);
        static_cast<void>(total);
    }
    /// How much of the operation's time is done, in estimated milliseconds: what a gauge and
    /// a time left go by, since lines differ in cost (a raw code takes ten times a text line)
    /// and each command waits for the line to fall silent first. Told just before the
    /// ShowProgress it goes with, which reports both. Optional.
    virtual void ShowWorkDone(std::uint64_t done, std::uint64_t total)
    {
        static_cast<void>(done);
        static_cast<void>(total);
    }
    /// Called between whole commands (never within a raw block) and while waiting on the
    /// user; throws to stop the operation there when its user cancelled it.
    virtual void StopIfCancelled() {}
    /// While the returned watch lives, a cancel also calls `stop` at once, on the cancelling
    /// thread: it must only flag. Nothing when the user cannot cancel.
    virtual std::unique_ptr<CancelWatch> WatchCancel(std::function<void()> stop)
    {
        static_cast<void>(stop);
        return nullptr;
    }
};

}  // namespace tramelo
