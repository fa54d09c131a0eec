/*
 * Tracks events by their end positions alone; each begins where the one before it ends, or at
 * origin_ for the first. The ends therefore have to rise strictly and lie above origin_, which
 * Appended, Trimmed and Erased each maintain.
 */
#include "sniffer/logbuffer/log_event_index.h"

#include <algorithm>

namespace vantel {

void LogEventIndex::Appended(std::uint64_t begin, std::uint64_t end,
                             const std::vector<std::size_t>& ends)
{
    for (std::size_t offset : ends) {
        const std::uint64_t at = begin + offset;
        // An offset that repeats an earlier end would make an empty event, so it is skipped.
        if (at <= end && (ends_.empty() ? at > origin_ : at > ends_.back()))
            ends_.push_back(at);
    }
    if (end > (ends_.empty() ? origin_ : ends_.back()))
        ends_.push_back(end);
}

void LogEventIndex::Trimmed(std::uint64_t origin)
{
    origin_ = std::max(origin_, origin);
    while (!ends_.empty() && ends_.front() <= origin_) {
        ends_.pop_front();
        // Moves with each removal so that the remaining events keep their numbers.
        ++firstNumber_;
    }
}

void LogEventIndex::Erased(std::uint64_t first, std::uint64_t last)
{
    if (first >= last)
        return;
    const std::uint64_t removed = last - first;
    std::deque<std::uint64_t> kept;
    for (std::uint64_t end : ends_) {
        // After erasing [20, 30), an end at 25 becomes 20 and an end at 40 becomes 30.
        if (end > first)
            end = end >= last ? end - removed : first;
        // An event whose bytes all went ends where the one before it ends: it is gone.
        if ((kept.empty() ? end > origin_ : end > kept.back()))
            kept.push_back(end);
    }
    ends_ = std::move(kept);
    ++generation_;
}

void LogEventIndex::Clear(std::uint64_t at)
{
    // Skips past the cleared events, so their numbers are not given out again.
    firstNumber_ += ends_.size();
    ends_.clear();
    ends_.shrink_to_fit();
    origin_ = at;
    ++generation_;
}

LogEventSpan LogEventIndex::Span(std::uint64_t number) const
{
    // There is no range check: number must lie in [FirstNumber(), EndNumber()).
    const std::size_t index = static_cast<std::size_t>(number - firstNumber_);
    const std::uint64_t begin = index == 0 ? origin_ : std::max(origin_, ends_[index - 1]);
    return {begin, ends_[index]};
}

std::vector<LogEventSpan> LogEventIndex::Spans(std::uint64_t first) const
{
    std::vector<LogEventSpan> spans;
    first = std::max(first, firstNumber_);
    if (first < EndNumber())
        spans.reserve(static_cast<std::size_t>(EndNumber() - first));
    for (std::uint64_t number = first; number < EndNumber(); ++number)
        spans.push_back(Span(number));
    return spans;
}

}  // namespace vantel
