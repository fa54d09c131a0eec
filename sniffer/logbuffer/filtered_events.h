#pragma once
// The events the display filter shows, as the filtered view holds them: their text one after
// another, and for each where it began in the whole log and how many lines it has, so the
// filtered text loses an event when the whole log does.

#include "sniffer/logbuffer/log_buffer.h"
#include "sniffer/logbuffer/log_event_index.h"
#include "sniffer/logbuffer/log_filter.h"
#include "suite/cancel_token.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace vantel {

class FilteredEvents {
public:
    /// When `filter` matches the event that began at `begin` in the whole log, appends its text
    /// to `shown` (with a final '\n' when it had none) and counts it as shown.
    bool Offer(const LogFilter& filter, std::uint64_t begin, std::string_view event,
               std::string& shown);
    /// The events of `spans` found in `text`, which starts at stream position `textBegin` of
    /// the whole log (each span is cut to what `text` holds).
    void OfferAll(const LogFilter& filter, std::string_view text, std::uint64_t textBegin,
                  const std::vector<LogEventSpan>& spans, std::string& shown);
    /// The whole log now starts at `origin`: the events that began before it are no longer
    /// shown. Returns how many lines of the shown text they had, to drop from its front.
    std::size_t DropBefore(std::uint64_t origin);
    std::size_t Count() const { return events_.size(); }
    void Clear() { events_.clear(); }

private:
    struct Shown {
        std::uint64_t begin;
        std::size_t lines;
    };
    std::deque<Shown> events_;
};

/// What a filter shows of a whole log, worked out away from the window.
struct FilterScan {
    LogBuffer text;
    FilteredEvents events;
};

/// The events of `spans` (positions of `whole`'s stream) that `filter` matches. Checks `cancel`
/// between events and stops with suite::OperationCancelled.
FilterScan ScanForFilter(const LogSnapshot& whole, const std::vector<LogEventSpan>& spans,
                         const LogFilter& filter, const suite::CancelToken& cancel);

}  // namespace vantel
