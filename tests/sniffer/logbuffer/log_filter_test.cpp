// The display filter: which events it shows, how the log's event boundaries follow appends,
// trimming and edits, and how the shown events lose what the whole log loses.

#include "sniffer/logbuffer/log_filter.h"
#include "sniffer/logbuffer/filtered_events.h"
#include "sniffer/logbuffer/log_buffer.h"
#include "sniffer/logbuffer/log_event_index.h"
#include "suite/progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantel {

namespace {

// A datagram's block as the log holds it, its payload dumped in rows of sixteen.
const std::string Datagram =
    "[2001:db8::5] : 5000 Length = 20 bytes\n"
    "MD5 = 8B1A9953C4611296A827ABF8C47804D7\n"
    "---- 12/18/26 04:00:00.000\n"
    "0000   47 45 54 20 2F 69 6E 64 65 78 2E 68 74 6D 6C 20   GET /index.html \n"
    "0010   48 54 54 50                                       HTTP            \n"
    "\n"
    "---- Data Sent\n"
    "0000   4F 4B                                             OK              \n"
    "\n";

}  // namespace

TEST(LogFilter, MatchesAnyLineOfTheEventInEitherCase)
{
    struct Case {
        const char* filter;
        bool shown;
    };
    const Case cases[] = {
        {"2001:db8::5", true},  // the address
        {"[2001:DB8::5] : 5000", true},
        {"8b1a9953c4611296", true},  // the digest, typed in lower case
        {"Data Sent", true},         // the answer, which follows a blank line in the event
        {"47 45 54", true},          // the hex bytes of a row
        {"index.html", true},        // payload text inside one row
        {"index.html HTTP", true},   // payload text across two rows of the dump
        {"html HTTPOK", false},      // but not across two payloads
        {"10.0.0.7", false},
        {"G", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogFilter(c.filter).Matches(Datagram), c.shown) << c.filter;

    EXPECT_TRUE(LogFilter("").Empty());
    EXPECT_EQ(LogFilter("a\nb").Text(), "ab") << "a line never holds a line break";
    EXPECT_FALSE(LogFilter("zz").Matches("z"));
    EXPECT_TRUE(LogFilter("\xC3\xA9t\xC3\xA9").Matches("UTF-8 \xC3\xA9t\xC3\xA9 text"));
}

TEST(LogEventIndex, FollowsAppendsTrimmingEditsAndClear)
{
    LogEventIndex index;
    index.Appended(0, 30, {10, 20, 30});
    index.Appended(30, 45, {5});  // the 10 bytes after the last end are one more event
    ASSERT_EQ(index.Count(), 5u);
    EXPECT_EQ(index.Span(1).begin, 10u);
    EXPECT_EQ(index.Span(4).begin, 35u);
    EXPECT_EQ(index.Span(4).end, 45u);

    // The front goes: an event cut in the middle keeps its rest, numbers stay with events.
    index.Trimmed(15);
    EXPECT_EQ(index.FirstNumber(), 1u);
    EXPECT_EQ(index.Span(1).begin, 15u);
    EXPECT_EQ(index.Spans(3).size(), 2u);

    // Cutting [22, 36) removes event 3 (30..35), shortens 2 and 4 and moves 4 back.
    const std::uint64_t generation = index.Generation();
    index.Erased(22, 36);
    EXPECT_NE(index.Generation(), generation);
    ASSERT_EQ(index.Count(), 3u);
    EXPECT_EQ(index.Span(index.FirstNumber() + 1).end, 22u);
    EXPECT_EQ(index.Span(index.FirstNumber() + 2).begin, 22u);
    EXPECT_EQ(index.Span(index.FirstNumber() + 2).end, 31u);

    index.Clear(31);
    EXPECT_EQ(index.Count(), 0u);
    index.Appended(31, 40, {9});
    EXPECT_EQ(index.Count(), 1u);
    EXPECT_EQ(index.Span(index.FirstNumber()).begin, 31u);
}

TEST(FilteredEvents, ShowMatchingEventsAndLoseWhatTheWholeLogLoses)
{
    const std::string batch =
        "a 10.0.0.1\n\n"
        "b 10.0.0.2\n\n"
        "c 10.0.0.1\nmore\n\n";
    LogEventIndex index;
    index.Appended(100, 100 + batch.size(), {12, 24, batch.size()});

    FilteredEvents shown;
    std::string text;
    shown.OfferAll(LogFilter("10.0.0.1"), batch, 100, index.Spans(0), text);
    EXPECT_EQ(text, "a 10.0.0.1\n\nc 10.0.0.1\nmore\n\n");
    EXPECT_EQ(shown.Count(), 2u);

    // The whole log's front moves past the first event: its two lines leave the shown text.
    EXPECT_EQ(shown.DropBefore(101), 2u);
    EXPECT_EQ(shown.Count(), 1u);
    EXPECT_EQ(shown.DropBefore(101), 0u);

    // An event with no final line break gets one, so the next starts on its own line.
    std::string more;
    EXPECT_TRUE(shown.Offer(LogFilter("x"), 200, "x", more));
    EXPECT_EQ(more, "x\n");
}

TEST(FilteredEvents, ScanOfAWholeLogMatchesTheIncrementalResultAndCancels)
{
    LogBuffer whole;
    LogEventIndex index;
    index.Clear(whole.Origin());
    std::string incremental;
    FilteredEvents live;
    const LogFilter filter("hit");
    for (int i = 0; i < 5000; ++i) {
        const std::string event = (i % 7 == 0 ? "hit " : "miss ") + std::to_string(i) + "\n\n";
        const std::uint64_t begin = whole.Origin() + whole.Size();
        whole.Append(event);
        index.Appended(begin, begin + event.size(), {event.size()});
        live.OfferAll(filter, event, begin, index.Spans(index.EndNumber() - 1), incremental);
    }
    suite::CancelToken cancel;
    const FilterScan scan = ScanForFilter(whole.Snapshot(), index.Spans(0), filter, cancel);
    EXPECT_EQ(scan.text.Text(), incremental);
    EXPECT_EQ(scan.events.Count(), live.Count());
    EXPECT_EQ(scan.events.Count(), 715u);

    cancel.Cancel();
    EXPECT_THROW(ScanForFilter(whole.Snapshot(), index.Spans(0), filter, cancel),
                 suite::OperationCancelled);
}

}  // namespace vantel
