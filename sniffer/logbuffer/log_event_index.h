#pragma once
// Where each event of the log ends. An event is the lines one handler wrote in one go (a
// datagram with its dump and answer, a connection, an error); the display filter shows or hides
// whole events. Positions are the log's stream positions (LogBuffer::Origin() and on), so
// trimming the front of the log moves none of them.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace vantel {

struct LogEventSpan {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
};

class LogEventIndex {
public:
    /// The log's text [begin, end) was appended; `ends` are the offsets from `begin` where its
    /// events end, ascending. Text after the last of them is one more event, and text the index
    /// never heard of before `begin` belongs to the first new event.
    void Appended(std::uint64_t begin, std::uint64_t end, const std::vector<std::size_t>& ends);
    /// The log now starts at `origin`: events that ended before it are gone; one cut in the
    /// middle keeps its rest.
    void Trimmed(std::uint64_t origin);
    /// The bytes [first, last) were cut out: events inside are gone, later ones move back.
    void Erased(std::uint64_t first, std::uint64_t last);
    /// The log was emptied; the next text starts at `at`.
    void Clear(std::uint64_t at);

    std::size_t Count() const { return ends_.size(); }
    /// Events are numbered in order of arrival; a number stays with its event until Erased or
    /// Clear, which start a new generation.
    std::uint64_t FirstNumber() const { return firstNumber_; }
    std::uint64_t EndNumber() const { return firstNumber_ + ends_.size(); }
    std::uint64_t Generation() const { return generation_; }
    LogEventSpan Span(std::uint64_t number) const;
    /// The spans of the events numbered [first, EndNumber()).
    std::vector<LogEventSpan> Spans(std::uint64_t first) const;

private:
    std::deque<std::uint64_t> ends_;
    std::uint64_t origin_ = 0;
    std::uint64_t firstNumber_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace vantel
