// Cancelling a transfer ends it promptly wherever it is blocked, and closes its sockets.

#include "tests/mapper/transfer/transfer_test_support.h"

#include <gtest/gtest.h>

namespace vistrel::test {

namespace {

TEST(CancelTransfer, WhileWaitingForARequestEndsPromptly)
{
    const ScratchProject project(PictureSet{{"inicio.png", "png"}});
    // Taken before the transfer opens anything, so an equal count at the end means that its
    // sockets are closed.
    const int descriptorsBefore = OpenDescriptorCount();
    suite::CancelToken cancel;
    ProgressLog progress;
    RunningTransfer transfer(project.Job(FreePort()), cancel, progress);
    ASSERT_TRUE(progress.WaitFor(transfer_text::Waiting));
    // The report can come slightly before the transfer really blocks. The pause makes it likely
    // that the cancel meets a blocked wait and not the steps leading to it.
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(StopsPromptlyOnCancel(cancel, transfer));
    // The one report is the waiting text from before; cancelling adds none.
    EXPECT_EQ(progress.Reports().size(), 1u);
    EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore);
}

TEST(CancelTransfer, WhileAReceiveIsBlockedOnASilentDeviceEndsPromptly)
{
    const ScratchProject project(PictureSet{{"inicio.png", "png"}});
    const std::uint16_t port = FreePort();
    const int descriptorsBefore = OpenDescriptorCount();
    suite::CancelToken cancel;
    ProgressLog progress;
    RunningTransfer transfer(project.Job(port), cancel, progress);
    ASSERT_TRUE(progress.WaitFor(transfer_text::Waiting));
    HandheldSim device(project.DeviceFolder(), port, {"--misbehave", "silent"});
    // Once the sending is reported, the transfer depends on an answer that this device withholds,
    // so the cancel has to break a receive.
    ASSERT_TRUE(progress.WaitFor(SentText));
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(StopsPromptlyOnCancel(cancel, transfer));
    EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore);
    // The device saw the connection closed.
    EXPECT_EQ(device.Wait(), 0) << device.Output();
}

TEST(CancelTransfer, CancelledBeforeItStartsWaitsForNothing)
{
    const ScratchProject project(PictureSet{{"inicio.png", "png"}});
    suite::CancelToken cancel;
    cancel.Cancel();
    ProgressLog progress;
    // The token is already set and nobody sends a request, so nothing but the token can end this
    // transfer within the three seconds.
    RunningTransfer transfer(project.Job(FreePort()), cancel, progress);
    ASSERT_TRUE(transfer.EndsWithin(3s));
    EXPECT_TRUE(transfer.EndedCancelled());
}

}  // namespace

}  // namespace vistrel::test
