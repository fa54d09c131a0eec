// Capture files: one per source, raw bytes appended, never outside the capture folder.

#include "sniffer/engine/capture_file.h"
#include "tests/sniffer/engine/engine_fixture.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>

namespace vantel {

namespace {

TEST(CaptureFile, NamesFollowTheSource)
{
    EXPECT_EQ(TcpCaptureName("10.0.0.7", 1025), "10.0.0.7_TCP_1025");
    EXPECT_EQ(UdpCaptureName("10.0.0.7", 53), "10.0.0.7_UDP_53");
    EXPECT_EQ(IcmpCaptureName("10.0.0.7"), "10.0.0.7_ICMP");
}

TEST(CaptureFile, AddressCannotLeaveTheFolder)
{
    // Slash, backslash and colon each become one underscore while dots stay: "../../etc/passwd"
    // gives ".._.._etc_passwd". Without a slash beside them the dots are ordinary characters of a
    // file name. An empty address still gives a name, made of the suffix alone.
    const std::pair<const char*, const char*> cases[] = {
        {"../../etc/passwd", ".._.._etc_passwd_TCP_1"},
        {"/etc/cron.d/x", "_etc_cron.d_x_TCP_1"},
        {"a\\b", "a_b_TCP_1"},
        {"::ffff:10.0.0.1", "__ffff_10.0.0.1_TCP_1"},
        {"", "_TCP_1"},
    };
    for (const auto& [address, name] : cases) {
        EXPECT_EQ(TcpCaptureName(address, 1), name) << address;
        EXPECT_EQ(TcpCaptureName(address, 1).find('/'), std::string::npos);
    }

    TemporaryFolder folder;
    // Setting() ends in a slash, so a name passed on unchanged would resolve to the folder's
    // parent. The test therefore looks both where the file must be and where it must not be.
    AppendCapture(folder.Setting(), TcpCaptureName("../escaped", 7), "x");
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / ".._escaped_TCP_7"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path().parent_path() / "escaped_TCP_7"));
}

TEST(CaptureFile, PayloadsAppendRawAcrossCalls)
{
    TemporaryFolder folder;
    // The literal is split because a hex escape swallows every hex digit that follows, and a, b
    // and c are hex digits. The length 7 counts four bytes before the split and three after it,
    // and keeps the leading NUL from ending the string.
    const std::string first(
        "\x00\r\n\xff"
        "abc",
        7);
    const std::string second("tail", 4);
    AppendCapture(folder.Setting(), "10.0.0.7_TCP_1025", first);
    AppendCapture(folder.Setting(), "10.0.0.7_TCP_1025", second);
    EXPECT_EQ(ReadFile(folder.Path() / "10.0.0.7_TCP_1025"), first + second);

    // A folder given without its trailing separator works the same.
    AppendCapture(folder.Path().string(), "10.0.0.7_TCP_1025", "!");
    EXPECT_EQ(ReadFile(folder.Path() / "10.0.0.7_TCP_1025"), first + second + "!");
}

TEST(CaptureFile, EmptyPayloadTouchesNothing)
{
    TemporaryFolder folder;
    // The check is for absence, not for size zero: opening the file with creation before looking
    // at the payload would leave an empty file behind.
    AppendCapture(folder.Setting(), "10.0.0.7_UDP_53", "");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "10.0.0.7_UDP_53"));
    // Not even a missing folder is an error then.
    EXPECT_NO_THROW(AppendCapture((folder.Path() / "missing").string(), "x", ""));
}

TEST(CaptureFile, AnotherWriterShutsTheFileOut)
{
    TemporaryFolder folder;
    const std::filesystem::path path = folder.Path() / "10.0.0.7_ICMP";
    AppendCapture(folder.Setting(), "10.0.0.7_ICMP", "before");

    // A flock lock belongs to one open of the file, so this separate open competes with the one
    // made by AppendCapture although both are in the same process.
    const int other = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    try {
        AppendCapture(folder.Setting(), "10.0.0.7_ICMP", "during");
        // Records the failure without leaving the test, so the descriptor is still closed below.
        ADD_FAILURE() << "the append went through a held lock";
    } catch (const CaptureFileError& error) {
        EXPECT_NE(std::string(error.what()).find("in use by another writer"), std::string::npos)
            << error.what();
    }
    ::close(other);

    // Closing the only descriptor of that open released the lock. The content "beforeafter" shows
    // that the refused "during" left no bytes and was not kept for a later append.
    AppendCapture(folder.Setting(), "10.0.0.7_ICMP", "after");
    EXPECT_EQ(ReadFile(path), "beforeafter");
}

TEST(CaptureFile, MissingFolderIsAnErrorWithThePath)
{
    TemporaryFolder folder;
    try {
        AppendCapture((folder.Path() / "missing").string(), "10.0.0.7_ICMP", "x");
        ADD_FAILURE() << "no error";
    } catch (const CaptureFileError& error) {
        // The folder was passed without a trailing slash, so the expected text also shows that the
        // separator was put in before the name.
        EXPECT_NE(std::string(error.what()).find("missing/10.0.0.7_ICMP"), std::string::npos)
            << error.what();
    }
}

TEST(CaptureFile, FifoUnderACaptureNameIsAnErrorNotAWait)
{
    TemporaryFolder folder;
    const std::filesystem::path path = folder.Path() / "10.0.0.7_UDP_53";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // Without a reader a blocking open would never return; with one the bytes would vanish.
    EXPECT_THROW(AppendCapture(folder.Setting(), "10.0.0.7_UDP_53", "x"), CaptureFileError);
    // O_NONBLOCK lets this open return at once although nobody is writing. With a reader present,
    // opening the FIFO for writing can succeed, so the refusal has to come from the file's type,
    // which is why the message is checked here.
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    try {
        AppendCapture(folder.Setting(), "10.0.0.7_UDP_53", "x");
        ADD_FAILURE() << "a FIFO took the payload";
    } catch (const CaptureFileError& error) {
        EXPECT_NE(std::string(error.what()).find("not a regular file"), std::string::npos)
            << error.what();
    }
    ::close(reader);
}

TEST(CaptureFile, SymbolicLinkUnderACaptureNameIsRefused)
{
    TemporaryFolder folder;
    TemporaryFolder elsewhere;
    const std::filesystem::path target = elsewhere.Path() / "secret";
    AppendCapture(elsewhere.Setting(), "secret", "untouched");
    // The first link points to an existing file, the second to a name that does not exist yet. An
    // open that followed links would append to the one and create the other, so both targets are
    // checked after the loop.
    std::filesystem::create_symlink(target, folder.Path() / "10.0.0.7_ICMP");
    std::filesystem::create_symlink(elsewhere.Path() / "new", folder.Path() / "10.0.0.8_ICMP");

    for (const char* name : {"10.0.0.7_ICMP", "10.0.0.8_ICMP"}) {
        try {
            AppendCapture(folder.Setting(), name, "payload");
            ADD_FAILURE() << "a link took the payload: " << name;
        } catch (const CaptureFileError& error) {
            EXPECT_NE(std::string(error.what()).find("not a regular file"), std::string::npos)
                << error.what();
        }
    }
    EXPECT_EQ(ReadFile(target), "untouched");
    EXPECT_FALSE(std::filesystem::exists(elsewhere.Path() / "new"));
}

TEST(CaptureFile, AppendThatFillsTheDiskLeavesOnlyWholePayloads)
{
    // A file size limit stands in for a full disk; it is set in a child so the test runner
    // keeps writing freely.
    TemporaryFolder folder;
    // The child ends with _exit, which skips destructors: otherwise its copy of `folder` would
    // remove the directory that the parent still has to read.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writing past the limit raises SIGXFSZ, which by default ends the process. With the
        // signal ignored the write fails with an error instead, and AppendCapture gets the chance
        // to mend the file.
        std::signal(SIGXFSZ, SIG_IGN);
        // The first append brings the file to 5 bytes and the second would bring it to 15. With a
        // limit of 10 there is room for "abcde" only, so the failure can come in the middle of a
        // payload.
        const rlimit limit{10, 10};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Stays 1 if neither append throws.
        int status = 1;
        try {
            AppendCapture(folder.Setting(), "capture", "12345");
            AppendCapture(folder.Setting(), "capture", "abcdefghij");
        } catch (const CaptureFileError& error) {
            // The user is told the file was mended, not only that the write failed.
            const bool says = std::string(error.what()).find("cut back to its previous length") !=
                              std::string::npos;
            status = says ? 0 : 2;
        }
        ::_exit(status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "exit " << WEXITSTATUS(status)
        << " (1: the append over the limit did not fail; 2: wrong message)";
    // Had the partial write been left in place, the file would read "12345abcde".
    EXPECT_EQ(ReadFile(folder.Path() / "capture"), "12345");
}

}  // namespace

}  // namespace vantel
