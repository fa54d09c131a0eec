// A device that misbehaves ends the exchange with its error text, sends it nothing it should
// not have, and leaves no socket open.

#include "tests/mapper/transfer/transfer_test_support.h"

#include <gtest/gtest.h>

namespace vistrel::test {

namespace {

struct Misbehaviour {
    // Becomes the end of the test's name through the lambda below, so it must be unique and free
    // of spaces and punctuation.
    const char* name;
    std::vector<std::string> simArguments;
    std::string expectedError;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Misbehaviour; without it a failure would print the struct as raw bytes.
void PrintTo(const Misbehaviour& misbehaviour, std::ostream* out)
{
    *out << misbehaviour.name;
}

class MisbehavingDevice : public testing::TestWithParam<Misbehaviour> {};

TEST_P(MisbehavingDevice, EndsWithItsErrorTextAndClosedSockets)
{
    const Misbehaviour& misbehaviour = GetParam();
    const ScratchProject project(PictureSet{{"inicio.png", RandomBytes(5000, 7)}});
    const std::uint16_t port = FreePort();
    // Counted once FreePort has closed its sockets and before the transfer starts. The device
    // object is still alive at the second count, so it may not hold a descriptor in this process
    // either.
    const int descriptorsBefore = OpenDescriptorCount();

    suite::CancelToken cancel;
    ProgressLog progress;
    RunningTransfer transfer(project.Job(port), cancel, progress);
    ASSERT_TRUE(progress.WaitFor(transfer_text::Waiting));
    HandheldSim device(project.DeviceFolder(), port, misbehaviour.simArguments);

    ASSERT_TRUE(transfer.EndsWithin(20s));
    // Error() uses up the transfer's result, so it can be called only once.
    EXPECT_EQ(transfer.Error(), misbehaviour.expectedError);
    EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore);
    // The simulator checks that Vistrel hung up without sending a byte after the misbehaviour.
    EXPECT_EQ(device.Wait(), 0) << device.Output();
    // The last report must be one for a sent file: something went out before the failure, and no
    // report came after it.
    EXPECT_EQ(progress.Reports().back().text.rfind(SentText, 0), 0u);
}

// The error quotes the requested name unchanged, so the empty name leaves a text that ends in a
// space. secreto.txt and casa.xml do exist in the project folder, so their refusal cannot come
// from a missing file.
INSTANTIATE_TEST_SUITE_P(
    Cases, MisbehavingDevice,
    testing::Values(
        Misbehaviour{"HugeLength", {"--misbehave", "huge-length"}, "nombre demasiado largo"},
        Misbehaviour{"PathOutsideTheFolder",
                     {"--misbehave", "outside-name"},
                     "no pude abrir el archivo ../../etc/passwd"},
        Misbehaviour{"AbsolutePath",
                     {"--misbehave", "absolute-name"},
                     "no pude abrir el archivo /etc/passwd"},
        Misbehaviour{"EmptyName", {"--misbehave", "empty-name"}, "no pude abrir el archivo "},
        Misbehaviour{"FileInTheFolderThatIsNoPicture",
                     {"--ask-outside", "secreto.txt"},
                     "no pude abrir el archivo secreto.txt"},
        Misbehaviour{"TheProjectFileByName",
                     {"--ask-outside", "casa.xml"},
                     "no pude abrir el archivo casa.xml"},
        Misbehaviour{"PictureNameWithADotSlash",
                     {"--ask-outside", "./inicio.png"},
                     "no pude abrir el archivo ./inicio.png"},
        Misbehaviour{
            "HangUpInTheMiddleOfAFrame", {"--misbehave", "hang-up"}, "closed socket error"}),
    [](const testing::TestParamInfo<Misbehaviour>& param) { return param.param.name; });

}  // namespace

}  // namespace vistrel::test
