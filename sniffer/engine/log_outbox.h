#pragma once
// Where the engine's thread leaves what the main window will show: finished log lines, new
// addresses, the hit counter, the listener state and the boxes to show. The window takes it
// all as one batch a few dozen times a second, so a flood of events costs the window one
// append per batch instead of one per event.
//
// The outbox holds a bounded amount of log text. A TCP block waits for room (the listener then
// reads no further, and TCP slows the sender); a datagram's block that finds no room is left
// out and counted, and the count becomes a log line.

#include "sniffer/engine/log_sink.h"
#include "sniffer/engine/sniffer_view.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace vantel {

struct LogBatch {
    struct Message {
        enum class Kind { StartError, ApplicationError } kind;
        std::string text;
    };

    bool logCleared = false;             ///< empty the log before appending `text`
    std::string text;                    ///< whole lines, each ended by '\n'
    std::vector<std::size_t> eventEnds;  ///< where in `text` each event's lines end
    bool addressesCleared = false;       ///< empty the address list before adding `newAddresses`
    std::vector<std::string> newAddresses;
    std::optional<std::string> hitsPanel;
    std::optional<ListenerState> state;
    std::vector<Message> messages;  ///< in the order they happened, after the text

    bool Empty() const;
};

class LogOutbox : public LogSink, public SnifferView {
public:
    // About a second of text at 10,000 events a second: enough to ride out a busy moment of the
    // window, small enough that one append never holds it up for long.
    static constexpr std::size_t DefaultMostBytes = 4 * 1024 * 1024;

    explicit LogOutbox(std::size_t mostBytes = DefaultMostBytes) : mostBytes_(mostBytes) {}

    // The engine's side, on its thread.
    void AppendLines(const std::vector<std::string>& lines) override;
    bool AppendDatagramLines(const std::vector<std::string>& lines) override;
    void Clear() override;
    void ListenerStateChanged(const ListenerState& state) override;
    void AddressAdded(const std::string& address) override;
    void AddressesCleared() override;
    void HitsPanelChanged(const std::string& text) override;
    void ShowStartError(const std::string& text) override;
    void ShowApplicationError(const std::string& text) override;

    /// The window's side: everything since the last batch, and room for more.
    LogBatch Take();

    /// The window is going away: nothing waits for room any more, and later lines are dropped.
    void Close();

private:
    void AddLines(const std::vector<std::string>& lines);
    void AddNotLoggedCount();

    const std::size_t mostBytes_;
    std::mutex mutex_;
    std::condition_variable room_;
    LogBatch pending_;
    std::uint64_t notLogged_ = 0;
    bool closed_ = false;
};

}  // namespace vantel
