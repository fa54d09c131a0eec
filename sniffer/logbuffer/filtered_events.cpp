/*
 * Picks the events of the log that the display filter matches and records where each began and how
 * many lines it takes. OfferAll takes its events from a stretch of text and ScanForFilter from a
 * snapshot; both hand them to Offer, which extends the shown text and the record together.
 * DropBefore uses that record to turn a trim of the whole log into a number of lines to drop from
 * the shown text.
 */
#include "sniffer/logbuffer/filtered_events.h"

#include "suite/progress.h"

#include <algorithm>

namespace vantel {

bool FilteredEvents::Offer(const LogFilter& filter, std::uint64_t begin, std::string_view event,
                           std::string& shown)
{
    if (event.empty() || !filter.Matches(event))
        return false;
    shown.append(event);
    std::size_t lines = static_cast<std::size_t>(std::count(event.begin(), event.end(), '\n'));
    if (event.back() != '\n') {
        shown.push_back('\n');
        ++lines;
    }
    events_.push_back({begin, lines});
    return true;
}

void FilteredEvents::OfferAll(const LogFilter& filter, std::string_view text,
                              std::uint64_t textBegin, const std::vector<LogEventSpan>& spans,
                              std::string& shown)
{
    const std::uint64_t textEnd = textBegin + text.size();
    for (const LogEventSpan& span : spans) {
        const std::uint64_t begin = std::max(span.begin, textBegin);
        const std::uint64_t end = std::min(span.end, textEnd);
        // The event's own start is recorded even when the text holds only its later part, so
        // DropBefore judges it by where it really began.
        if (begin < end)
            Offer(filter, span.begin,
                  text.substr(static_cast<std::size_t>(begin - textBegin),
                              static_cast<std::size_t>(end - begin)),
                  shown);
    }
}

std::size_t FilteredEvents::DropBefore(std::uint64_t origin)
{
    std::size_t lines = 0;
    // Stopping at the first later event relies on events being offered in stream order. An event
    // from 90 to 120 goes entirely when the origin becomes 100.
    while (!events_.empty() && events_.front().begin < origin) {
        lines += events_.front().lines;
        events_.pop_front();
    }
    return lines;
}

FilterScan ScanForFilter(const LogSnapshot& whole, const std::vector<LogEventSpan>& spans,
                         const LogFilter& filter, const suite::CancelToken& cancel)
{
    // The shown text goes into the buffer a megabyte at a time, not one event at a time.
    constexpr std::size_t Chunk = 1 << 20;
    FilterScan scan;
    std::string shown;
    std::size_t sinceCheck = 0;
    for (const LogEventSpan& span : spans) {
        if (++sinceCheck == 256) {
            sinceCheck = 0;
            if (cancel.IsCancelled())
                throw suite::OperationCancelled();
        }
        // The start of this event is no longer in the snapshot, and the unsigned subtraction below
        // would wrap around.
        if (span.begin < whole.Origin())
            continue;
        const std::string event = whole.Text(static_cast<std::size_t>(span.begin - whole.Origin()),
                                             static_cast<std::size_t>(span.end - whole.Origin()));
        scan.events.Offer(filter, span.begin, event, shown);
        if (shown.size() >= Chunk) {
            scan.text.Append(shown);
            shown.clear();
        }
    }
    scan.text.Append(shown);
    return scan;
}

}  // namespace vantel
