#include "sniffer/logbuffer/log_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <thread>

namespace vantel {

namespace {

/// Every line as the buffer reads it, joined with '\n': must give back the whole text.
std::string JoinedLines(const LogBuffer& log)
{
    std::string joined;
    for (std::size_t line = 0; line < log.LineCount(); ++line) {
        if (line > 0)
            joined += '\n';
        joined += log.Line(line);
    }
    return joined;
}

std::string Numbered(int from, int to)
{
    std::string text;
    for (int i = from; i < to; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text;
}

TEST(LogBufferTest, LinesFollowAppendsThatSplitLinesAnywhere)
{
    LogBuffer log;
    EXPECT_EQ(log.LineCount(), 1U);
    EXPECT_EQ(log.TextLineCount(), 0U);
    for (const char* part : {"fir", "st\nsec", "ond\n", "", "\nlast"})
        log.Append(part);
    EXPECT_EQ(log.Text(), "first\nsecond\n\nlast");
    EXPECT_EQ(log.LineCount(), 4U);
    EXPECT_EQ(log.TextLineCount(), 4U);
    EXPECT_EQ(log.Line(1), "second");
    EXPECT_EQ(log.Line(2), "");
    EXPECT_EQ(JoinedLines(log), log.Text());
    EXPECT_EQ(log.LineOf(0), 0U);
    EXPECT_EQ(log.LineOf(5), 0U);  // the '\n' belongs to its line
    EXPECT_EQ(log.LineOf(6), 1U);
    EXPECT_EQ(log.LineOf(log.Size()), 3U);
    EXPECT_EQ(log.LongestLine(), 6U);
    log.Append("\n");
    EXPECT_EQ(log.TextLineCount(), 4U);  // a last '\n' adds no line the user sees
}

TEST(LogBufferTest, TextSpanningManyBlocksReadsBackWhole)
{
    // Several megabytes in uneven batches: lines straddle the blocks' edges.
    LogBuffer log;
    std::string all;
    for (int batch = 0; batch < 40; ++batch) {
        const std::string text = Numbered(batch * 7919, batch * 7919 + 7919 - batch * 13);
        log.Append(text);
        all += text;
    }
    ASSERT_GT(all.size(), 3U << 20);
    EXPECT_EQ(log.Text(), all);
    EXPECT_EQ(log.Text(1048570, 1048590), all.substr(1048570, 20));
    EXPECT_EQ(JoinedLines(log), all);
    const std::size_t middle = log.LineOf(all.size() / 2);
    EXPECT_EQ(log.Line(middle) + "\n",
              all.substr(log.LineStart(middle), log.LineEnd(middle) - log.LineStart(middle) + 1));
}

TEST(LogBufferTest, EraseRemovesAnyRangeAndKeepsLinesRight)
{
    struct Case {
        std::size_t begin, end;
        const char* expected;
    };
    const std::string text = "keep\ncut me\ndelete me\nlast\n";
    for (const Case& c :
         {Case{5, 12, "keep\ndelete me\nlast\n"}, Case{0, 5, "cut me\ndelete me\nlast\n"},
          Case{2, 8, "ke me\ndelete me\nlast\n"}, Case{22, 27, "keep\ncut me\ndelete me\n"},
          Case{0, 27, ""}, Case{4, 4, "keep\ncut me\ndelete me\nlast\n"}}) {
        LogBuffer log;
        log.Append(text.substr(0, 7));
        log.Append(text.substr(7));
        log.Erase(c.begin, c.end);
        EXPECT_EQ(log.Text(), c.expected) << c.begin << "-" << c.end;
        EXPECT_EQ(JoinedLines(log), c.expected) << c.begin << "-" << c.end;
        log.Append("more\n");
        EXPECT_EQ(log.Text(), std::string(c.expected) + "more\n");
    }
}

TEST(LogBufferTest, DroppingTheFirstLinesKeepsTheNewest)
{
    LogBuffer log;
    log.Append(Numbered(0, 10000));
    log.DropFirstLines(9000);
    EXPECT_EQ(log.TextLineCount(), 1000U);
    EXPECT_EQ(log.Line(0), "line 9000");
    EXPECT_EQ(log.Text(), Numbered(9000, 10000));
    for (int i = 0; i < 3000; ++i) {
        log.Append(Numbered(10000 + i, 10001 + i));
        log.DropFirstLines(1);
    }
    EXPECT_EQ(log.Text(), Numbered(12000, 13000));
    EXPECT_EQ(JoinedLines(log), Numbered(12000, 13000));
    log.DropFirstLines(5000);  // never more than there is
    EXPECT_EQ(log.Text(), "");
    log.Append("after\n");
    EXPECT_EQ(log.Text(), "after\n");
}

// A log kept to its newest lines starts with one line saying how many went; each trim
// replaces it, and positions found in a snapshot still lead to the same text afterwards.
TEST(LogBufferTest, TrimmingKeepsOneHeadLineThatCountsTheLinesThatWent)
{
    LogBuffer log;
    log.Append(Numbered(0, 10));
    log.DropOldestLines(6, "6 gone");
    EXPECT_TRUE(log.HasHeadLine());
    EXPECT_EQ(log.DroppedLines(), 6U);
    EXPECT_EQ(log.Text(), "6 gone\n" + Numbered(6, 10));
    EXPECT_EQ(log.TextLineCount(), 5U);

    const LogSnapshot taken = log.Snapshot();
    const std::size_t line9 = log.Text().find("line 9");
    log.Append(Numbered(10, 12));
    log.DropOldestLines(3, "a longer notice: 9 lines gone");
    EXPECT_EQ(log.Text(), "a longer notice: 9 lines gone\n" + Numbered(9, 12));
    EXPECT_EQ(log.DroppedLines(), 9U);
    EXPECT_EQ(JoinedLines(log), log.Text());

    std::size_t now = 0;
    ASSERT_TRUE(log.PositionNow(taken, line9, now)) << "a kept line";
    EXPECT_EQ(log.Text(now, now + 6), "line 9");
    EXPECT_FALSE(log.PositionNow(taken, 2, now)) << "the old head line is gone";
    const LogSnapshot current = log.Snapshot();
    ASSERT_TRUE(log.PositionNow(current, 2, now)) << "the same head line";
    EXPECT_EQ(now, 2U);

    // More than there is: the last line stays; Clear forgets the count.
    log.DropOldestLines(100, "all gone");
    EXPECT_EQ(log.Text(), "all gone\n");
    EXPECT_EQ(log.DroppedLines(), 12U);
    log.Append("after\n");
    EXPECT_EQ(log.Text(), "all gone\nafter\n");
    log.Clear();
    EXPECT_FALSE(log.HasHeadLine());
    EXPECT_EQ(log.DroppedLines(), 0U);
    EXPECT_EQ(log.Text(), "");
}

// Cut from the top takes the head line with it; the next trim puts a new one in front.
TEST(LogBufferTest, AHeadLineCutByTheUserIsReplacedByTheNextTrim)
{
    LogBuffer log;
    log.Append(Numbered(0, 5));
    log.DropOldestLines(2, "2 gone");
    log.Erase(0, 4);  // "2 go"
    EXPECT_FALSE(log.HasHeadLine());
    EXPECT_EQ(log.Text(), "ne\n" + Numbered(2, 5));
    log.DropOldestLines(2, "4 gone");
    EXPECT_EQ(log.Text(), "4 gone\n" + Numbered(3, 5));
    for (int round = 0; round < 1000; ++round) {
        log.Append(Numbered(5, 6));
        log.Erase(0, log.Size() - 7);
        log.DropOldestLines(0, "a notice longer than what is left of the text");
    }
    EXPECT_EQ(log.Text(), "a notice longer than what is left of the text\nline 5\n");
}

TEST(LogBufferTest, ASnapshotKeepsItsTextWhileTheLogChanges)
{
    LogBuffer log;
    log.Append(Numbered(0, 100));
    const LogSnapshot before = log.Snapshot();
    const std::string text = log.Text();
    log.Append(Numbered(100, 200000));
    log.Erase(3, 40);
    log.DropFirstLines(10);
    EXPECT_EQ(before.Text(0, before.Size()), text);
    EXPECT_EQ(before.Range(7, 20).Text(0, 100), text.substr(7, 13));

    // Positions of a snapshot hold after appends and trimming, not after an edit.
    LogBuffer live;
    live.Append(Numbered(0, 10));
    const LogSnapshot taken = live.Snapshot();
    std::size_t now = 0;
    live.Append(Numbered(10, 20));
    live.DropFirstLines(2);
    ASSERT_TRUE(live.PositionNow(taken, 21, now));
    EXPECT_EQ(now, 7U);
    EXPECT_FALSE(live.PositionNow(taken, 3, now));  // trimmed away
    live.Erase(0, 1);
    EXPECT_FALSE(live.PositionNow(taken, 21, now));
}

TEST(LogBufferTest, SnapshotsAreReadWhileTheLogGrowsOnAnotherThread)
{
    // A snapshot read on another thread while the log appends into the same block gives the
    // bytes it was taken with.
    LogBuffer log;
    log.Append("start\n");
    std::string seen;
    for (int round = 0; round < 20; ++round) {
        const LogSnapshot snapshot = log.Snapshot();
        std::thread reader([&] { seen = snapshot.Text(0, snapshot.Size()); });
        log.Append(Numbered(round * 1000, round * 1000 + 1000));
        reader.join();
        EXPECT_EQ(seen, log.Text(0, snapshot.Size()));
    }
}

}  // namespace

namespace {

TEST(LogBufferTest, LongRunsOfMixedEditsAgreeWithAPlainString)
{
    // Appends of every size, trims, cuts and clears in a fixed pseudo-random order, checked
    // after each step against the same edits on one std::string.
    std::mt19937 random(20261215);
    LogBuffer log;
    std::string expected;
    const auto lineStart = [&](std::size_t line) {
        std::size_t at = 0;
        for (std::size_t i = 0; i < line; ++i)
            at = expected.find('\n', at) + 1;
        return at;
    };
    for (int step = 0; step < 3000; ++step) {
        const int choice = static_cast<int>(random() % 100);
        if (choice < 70) {
            const std::size_t length = random() % 3 == 0 ? random() % 300000 : random() % 200;
            std::string text(length, 'x');
            for (char& c : text)
                c = random() % 8 == 0 ? '\n' : static_cast<char>('a' + random() % 26);
            log.Append(text);
            expected += text;
        } else if (choice < 85) {
            const std::size_t lines =
                static_cast<std::size_t>(std::count(expected.begin(), expected.end(), '\n'));
            const std::size_t drop = lines == 0 ? 0 : random() % (lines + 1);
            log.DropFirstLines(drop);
            expected.erase(0, lineStart(drop));
        } else if (choice < 99) {
            const std::size_t begin = expected.empty() ? 0 : random() % expected.size();
            const std::size_t end =
                begin + (expected.empty() ? 0 : random() % (expected.size() - begin + 1));
            log.Erase(begin, end);
            expected.erase(begin, end - begin);
        } else {
            log.Clear();
            expected.clear();
        }
        ASSERT_EQ(log.Size(), expected.size()) << "step " << step;
        ASSERT_EQ(log.LineCount(),
                  static_cast<std::size_t>(std::count(expected.begin(), expected.end(), '\n')) + 1)
            << "step " << step;
        if (step % 50 == 0) {
            ASSERT_EQ(log.Text(), expected) << "step " << step;
            ASSERT_EQ(JoinedLines(log), expected) << "step " << step;
        }
    }
}

}  // namespace

}  // namespace vantel
