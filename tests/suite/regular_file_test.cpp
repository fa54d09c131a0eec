/*
 * Exercises reading and appending to real files in a temporary folder, with the kind of file
 * checked before its contents matter. Failures arrive as exceptions, which FailureOf turns into
 * error codes to compare: a wrong kind of file has a code of its own, other failures use the
 * standard ones. Each test makes its own folder, so none depends on files left by another.
 */
#include "suite/regular_file.h"

#include "tests/support/file_bytes.h"
#include "tests/support/system_error_of.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using suite::test::FailureOf;
using suite::test::TemporaryFolder;
namespace fs = std::filesystem;

TEST(RegularFile, ReadsTheWholeFileAlsoThroughALink)
{
    TemporaryFolder folder;
    // The explicit length 8 keeps the NUL and what follows it in the string. With the long tail, a
    // reader that stops at a NUL or after one small block returns too little.
    const std::string bytes = std::string("M1 x\r\0\xD1\r", 8) + std::string(200000, 'z');
    folder.Write("real", bytes);
    fs::create_symlink(folder / "real", folder / "link");
    EXPECT_EQ(suite::ReadRegularFile(folder / "real"), bytes);
    EXPECT_EQ(suite::ReadRegularFile(folder / "link"), bytes);
    folder.Write("empty", "");
    EXPECT_EQ(suite::ReadRegularFile(folder / "empty"), "");
}

TEST(RegularFile, OtherKindsAreRefusedWithoutBlocking)
{
    TemporaryFolder folder;
    // Nobody writes into the FIFO: an ordinary open would wait for a writer for ever.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_directory(folder / "folder");
    fs::create_symlink(folder / "fifo", folder / "link-to-fifo");
    // The link shows that the kind is judged on the target, not on the link. /dev/zero opens at
    // once but has no end, so reading it would not finish.
    for (const fs::path& path :
         {folder / "fifo", folder / "link-to-fifo", folder / "folder", fs::path("/dev/zero")}) {
        EXPECT_EQ(FailureOf([&] { suite::ReadRegularFile(path); }),
                  suite::FileProblem::NotRegularFile)
            << path;
        EXPECT_EQ(FailureOf([&] { suite::OpenRegularFile(path, suite::FileAccess::Append); }),
                  suite::FileProblem::NotRegularFile)
            << path;
    }
    EXPECT_EQ(FailureOf([&] { suite::ReadRegularFile(folder / "missing"); }),
              std::errc::no_such_file_or_directory);
    EXPECT_EQ(std::error_code(suite::FileProblem::NotRegularFile).message(), "Not a regular file");
}

TEST(RegularFile, ALimitRefusesLargerFiles)
{
    TemporaryFolder folder;
    folder.Write("ten", "0123456789");
    // The limit is inclusive: ten bytes pass a limit of 10 and fail one of 9.
    EXPECT_EQ(suite::ReadRegularFile(folder / "ten", 10), "0123456789");
    EXPECT_EQ(FailureOf([&] { suite::ReadRegularFile(folder / "ten", 9); }),
              std::errc::file_too_large);
}

TEST(RegularFile, AppendCreatesWithTheModeAndAddsAtTheEnd)
{
    TemporaryFolder folder;
    // The mask belongs to the whole process, so it is fixed for the creation and put back
    // afterwards. With 022, mode 0640 stays 0640; a mask of 077 would leave 0600 and fail the
    // check below.
    const mode_t previousMask = ::umask(022);
    {
        suite::OpenFile file =
            suite::OpenRegularFile(folder / "log", suite::FileAccess::Append, 0640);
        file.WriteAll("one ");
    }
    ::umask(previousMask);
    suite::OpenRegularFile(folder / "log", suite::FileAccess::Append).WriteAll("two");
    EXPECT_EQ(folder.Read("log"), "one two");
    EXPECT_EQ(fs::status(folder / "log").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Append creates a missing file but not the missing folder above it.
    EXPECT_EQ(FailureOf([&] {
                  suite::OpenRegularFile(folder / "no" / "log", suite::FileAccess::Append);
              }),
              std::errc::no_such_file_or_directory);
}

}  // namespace
