// The hand-over from the engine's thread to the window: batches, the bound on waiting text, the
// datagrams left out and their count, and a closed outbox that no longer holds the engine.

#include "sniffer/engine/log_outbox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace vantel {

namespace {

// The order of the calls matters: Clear drops the lines waiting before it, so "old" is gone from
// the text while "a" and "b" stay. Each line gets its own line end, and taking a batch leaves the
// outbox empty.
TEST(LogOutbox, BatchHoldsEverythingSinceTheLastOne)
{
    LogOutbox outbox;
    outbox.AppendLines({"old", ""});
    outbox.Clear();
    outbox.AddressesCleared();
    outbox.AppendLines({"a", "b"});
    outbox.AddressAdded("10.0.0.1");
    outbox.HitsPanelChanged("1 Hits from 1 IPs");
    outbox.ShowStartError("Port 80 already in use.");

    LogBatch batch = outbox.Take();
    EXPECT_TRUE(batch.logCleared);
    EXPECT_EQ(batch.text, "a\nb\n");
    EXPECT_TRUE(batch.addressesCleared);
    EXPECT_EQ(batch.newAddresses, std::vector<std::string>{"10.0.0.1"});
    EXPECT_EQ(batch.hitsPanel, "1 Hits from 1 IPs");
    ASSERT_EQ(batch.messages.size(), 1U);
    EXPECT_EQ(batch.messages[0].text, "Port 80 already in use.");
    EXPECT_TRUE(outbox.Take().Empty());
}

TEST(LogOutbox, DatagramsBeyondTheBoundAreCountedAfterTheLinesBeforeThem)
{
    LogOutbox outbox(8);
    // The bound is compared with what already waits, not with the sum. At 6 bytes the outbox is
    // still under 8 and accepts "2nd"; at 10 it refuses.
    EXPECT_TRUE(outbox.AppendDatagramLines({"first"}));
    EXPECT_TRUE(outbox.AppendDatagramLines({"2nd"}));  // 6 + 4 bytes: now over the bound
    EXPECT_FALSE(outbox.AppendDatagramLines({"3rd"}));
    EXPECT_FALSE(outbox.AppendDatagramLines({"4th"}));
    EXPECT_EQ(outbox.Take().text,
              "first\n2nd\n2 datagrams not logged: the log could not keep up\n\n");

    // Take resets both the waiting size and the count, so a new round starts from zero and reports
    // one datagram in the singular.
    EXPECT_TRUE(outbox.AppendDatagramLines({"12345678"}));
    EXPECT_FALSE(outbox.AppendDatagramLines({"x"}));
    EXPECT_EQ(outbox.Take().text, "12345678\n1 datagram not logged: the log could not keep up\n\n");
}

TEST(LogOutbox, FullOutboxHoldsTcpLinesUntilTheWindowTakesOrCloses)
{
    LogOutbox outbox(4);
    outbox.AppendLines({"full"});
    std::atomic<bool> appended{false};
    std::thread engine([&] {
        outbox.AppendLines({"waits"});
        appended = true;
    });
    // Gives the thread time to reach the full outbox; a slow start cannot make the next check
    // fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(appended);
    EXPECT_EQ(outbox.Take().text, "full\n");
    engine.join();
    EXPECT_EQ(outbox.Take().text, "waits\n");

    outbox.AppendLines({"full"});
    std::thread blocked([&] { outbox.AppendLines({"dropped"}); });
    // Without Close the join would wait forever. The waiting line is dropped, whichever thread
    // gets there first, but text accepted earlier can still be taken.
    outbox.Close();
    blocked.join();
    EXPECT_EQ(outbox.Take().text, "full\n");
}

}  // namespace

}  // namespace vantel
