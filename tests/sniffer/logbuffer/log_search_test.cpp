/*
 * Searches log snapshots for text, down and up, within one block, across block edges and with
 * wrapping. Each test fills a LogBuffer, takes a snapshot and passes it with a start offset and a
 * cancel token to the search. Expected results are byte offsets into the snapshot, so changing a
 * test's log text means recounting them.
 */
#include "sniffer/logbuffer/log_search.h"
#include "sniffer/logbuffer/log_buffer.h"
#include "suite/progress.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vantel {

namespace {

struct Case {
    const char* name;
    // The values after the text are, in order: search down, match case, whole word.
    LogSearch search;
    std::size_t from;
    std::optional<std::size_t> expected;  // start of the match
};

TEST(LogSearchTest, FindsAsTheFindDialogAsks)
{
    LogBuffer log;
    log.Append("10.0.0.7 : 1025 Length\nother 10.0.0.70\n");
    log.Append("Length 10.0.0.7_x LENGTH\n");
    const LogSnapshot text = log.Snapshot();
    // The lines start at 0, 23 and 39. The address occurs at 0, 29 and 46, the word "length" in
    // any case at 16, 39 and 57. From 1, the whole word search finds nothing because 29 is
    // followed by "0" and 46 by "_".
    const Case cases[] = {
        {"first from the start", {"10.0.0.7"}, 0, 0},
        {"next after the first", {"10.0.0.7"}, 8, 29},
        {"whole word skips longer numbers", {"10.0.0.7", true, false, true}, 1, std::nullopt},
        {"whole word at the start", {"10.0.0.7", true, false, true}, 0, 0},
        {"any case", {"length"}, 10, 16},
        {"match case", {"LENGTH", true, true}, 0, 57},
        {"up: last ending before from", {"length", false}, 57, 39},
        {"up: a match must end before from", {"10.0.0.7", false}, 35, 0},
        {"up from the end", {"other", false}, text.Size(), 23},
        {"absent", {"never"}, 0, std::nullopt},
        {"past the end", {"x"}, 1000, std::nullopt},
        {"empty text", {""}, 0, std::nullopt},
    };
    suite::CancelToken cancel;
    for (const Case& c : cases) {
        const std::optional<LogMatch> match = FindInLog(text, c.search, c.from, cancel);
        // Must be an ASSERT: the lines below dereference both optionals.
        ASSERT_EQ(match.has_value(), c.expected.has_value()) << c.name;
        if (!match)
            continue;
        EXPECT_EQ(match->begin, *c.expected) << c.name;
        EXPECT_EQ(match->end, *c.expected + c.search.text.size()) << c.name;
    }
}

TEST(LogSearchTest, FindsMatchesThatSpanTheLogsBlocks)
{
    // Text of over a megabyte puts the marker across the first block's end, then a piece edge
    // made by a cut.
    LogBuffer log;
    // Three bytes short of 1 MiB, so "needle" has three bytes on each side of that boundary.
    const std::string filler((1 << 20) - 3, '.');
    log.Append(filler);
    log.Append("needle in the log\n");
    log.Append(std::string(100, '.') + "ne####edle\n");
    // 18 is the length of "needle in the log\n", 100 the dots and 2 the "ne"; the four bytes cut
    // are the "#" signs.
    log.Erase(filler.size() + 18 + 100 + 2, filler.size() + 18 + 100 + 6);  // "ne" + "edle"
    const LogSnapshot text = log.Snapshot();
    suite::CancelToken cancel;
    const auto first = FindInLog(text, {"NEEDLE"}, 0, cancel);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->begin, filler.size());
    const auto second = FindInLog(text, {"needle"}, first->end, cancel);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->begin, filler.size() + 18 + 100);
    const auto backwards = FindInLog(text, {"needle", false}, text.Size(), cancel);
    ASSERT_TRUE(backwards);
    EXPECT_EQ(backwards->begin, second->begin);
}

TEST(LogSearchTest, ACancelledSearchStops)
{
    LogBuffer log;
    // The text holds no "b", so a search that ignored the token would return no match instead of
    // throwing.
    log.Append(std::string(3 << 20, 'a'));
    suite::CancelToken cancel;
    cancel.Cancel();
    EXPECT_THROW(FindInLog(log.Snapshot(), {"b"}, 0, cancel), suite::OperationCancelled);
}

}  // namespace

TEST(LogSearchTest, WrappingGoesOnOnceFromTheOtherEnd)
{
    LogBuffer log;
    log.Append("10.0.0.7 first\nmiddle\n10.0.0.7 last\ntail\n");
    const LogSnapshot text = log.Snapshot();
    suite::CancelToken cancel;
    struct WrapCase {
        const char* name;
        LogSearch search;
        std::size_t from;
        std::optional<std::size_t> expected;
        bool wrapped;
    };
    // The address occurs at 0 and 22. Down from 38 finds nothing below and wraps to 0; up from 3
    // has no match ending before it and wraps to 22.
    const WrapCase cases[] = {
        {"down, below the last occurrence", {"10.0.0.7"}, 38, 0, true},
        {"down, one still below", {"10.0.0.7"}, 5, 22, false},
        {"up, above the first occurrence", {"10.0.0.7", false}, 3, 22, true},
        {"absent everywhere", {"never"}, 20, std::nullopt, false},
        {"from the top: nothing to wrap to", {"never"}, 0, std::nullopt, false},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<LogMatch> match = FindInLogWrapping(text, c.search, c.from, cancel);
        ASSERT_EQ(match.has_value(), c.expected.has_value());
        if (match) {
            EXPECT_EQ(match->begin, *c.expected);
            EXPECT_EQ(match->wrapped, c.wrapped);
        }
    }
}

}  // namespace vantel
