/*
 * Runs whole-file saves, piece-wise saves and copies against real files in a TemporaryFolder made
 * by each test. A test sets up the folder, saves, then reads back what stands under the target's
 * name. Many also count the folder's entries, because a helper file left beside the target would
 * raise the number. The failure tests take the error from FailureOf and then check that the old
 * content is still there.
 */
#include "suite/atomic_file.h"
#include "suite/regular_file.h"

#include "tests/support/file_size_limit.h"
#include "tests/support/system_error_of.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using suite::test::FailureOf;
using suite::test::FileSizeLimit;
using suite::test::TemporaryFolder;
namespace fs = std::filesystem;

TEST(AtomicFile, WritesExactBytesAndReplacesWithoutLeavingAnythingBeside)
{
    TemporaryFolder folder;
    // The length is given because the text holds a NUL as its ninth byte: built from the pointer
    // alone, the string would end after "Q" with 8 bytes instead of 12.
    const std::string bytes("B1 1 2\rQ\0\xD1\r\r", 12);
    suite::WriteFileAtomically(folder / "new.qirp", bytes);
    EXPECT_EQ(folder.Read("new.qirp"), bytes);
    // The second content is shorter than the first, so bytes left over from the old file would
    // show in the comparison.
    suite::WriteFileAtomically(folder / "new.qirp", "shorter");
    EXPECT_EQ(folder.Read("new.qirp"), "shorter");
    EXPECT_EQ(folder.EntryCount(), 1u);
}

TEST(AtomicFile, ANameAsLongAsTheSystemAllowsIsSaved)
{
    TemporaryFolder folder;
    // 255 bytes, the longest name a Linux folder takes; "ñ" is two bytes in UTF-8 and stands
    // where the short name of the file beside is cut.
    for (const std::size_t length : {254u, 255u}) {
        // The parts add up to length: 63 + 2 + (255 - 70 = 185) + 5 = 255. The "ñ" fills bytes 64
        // and 65, so a cut after 64 bytes would fall in the middle of the character.
        const std::string name =
            std::string(63, 'a') + "\xC3\xB1" + std::string(length - 70, 'b') + ".qirp";
        ASSERT_EQ(name.size(), length);
        suite::WriteFileAtomically(folder / name, "first");
        // The first save creates the name and this one replaces it, so both ways are tried at each
        // length.
        suite::WriteFileAtomically(folder / name, "second");
        EXPECT_EQ(folder.Read(name), "second");
        // Removed in each round, so the final count of 0 speaks only of files left beside the
        // target.
        fs::remove(folder / name);
    }
    EXPECT_EQ(folder.EntryCount(), 0u);
}

TEST(AtomicFile, TheReplacedFileKeepsItsPermissions)
{
    TemporaryFolder folder;
    folder.Write("prog.qirp", "old");
    // This is mode 0640. It differs from the 0600 of a file made by mkstemp and from the 0644 a
    // new file gets under the common umask 022, so under that umask a match means the mode was
    // carried over.
    const fs::perms kept = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(folder / "prog.qirp", kept);
    suite::WriteFileAtomically(folder / "prog.qirp", "new");
    EXPECT_EQ(folder.Read("prog.qirp"), "new");
    EXPECT_EQ(fs::status(folder / "prog.qirp").permissions() & fs::perms::all, kept);
}

TEST(AtomicFile, ANewFileGetsWhatTheUmaskLeavesOf0666)
{
    TemporaryFolder folder;
    // The umask belongs to the whole process. It is put back right after the two saves, ahead of
    // the checks, because a failing ASSERT_EQ leaves the test at once. With 027 the group loses
    // write and others lose everything: 0666 & ~027 = 0640.
    const mode_t previous = ::umask(027);
    suite::WriteFileAtomically(folder / "whole", "x");
    {
        suite::AtomicFileWriter pieces(folder / "pieces");
        pieces.Write("y");
        pieces.Commit();
    }
    ::umask(previous);
    for (const char* name : {"whole", "pieces"}) {
        struct stat status {};
        ASSERT_EQ(::stat((folder / name).c_str(), &status), 0);
        // st_mode also holds the file type; the mask 07777 keeps the permission bits together with
        // set-user-ID, set-group-ID and sticky, which must all be clear here.
        EXPECT_EQ(status.st_mode & 07777, 0640u) << name;
    }
}

TEST(AtomicFile, APieceWiseSaveReplacesOnlyOnCommit)
{
    TemporaryFolder folder;
    folder.Write("log.txt", "old");
    fs::permissions(folder / "log.txt", fs::perms::owner_read | fs::perms::owner_write);
    {
        // Goes out of scope without Commit, so its destructor has run before the checks below look
        // at the folder.
        suite::AtomicFileWriter abandoned(folder / "log.txt");
        abandoned.Write("half");
    }
    EXPECT_EQ(folder.Read("log.txt"), "old");
    EXPECT_EQ(folder.EntryCount(), 1u) << "nothing is left beside";
    {
        // Pieces are joined in the order written, and the replaced file keeps the mode 0600 set
        // above, as with a whole-file save.
        suite::AtomicFileWriter saved(folder / "log.txt");
        saved.Write("first ");
        saved.Write("second");
        saved.Commit();
    }
    EXPECT_EQ(folder.Read("log.txt"), "first second");
    EXPECT_EQ(fs::status(folder / "log.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(folder.EntryCount(), 1u);
}

TEST(AtomicFile, SavingThroughALinkReplacesItsTargetAndKeepsTheLink)
{
    TemporaryFolder folder;
    fs::create_directory(folder / "real");
    folder.Write("real/prog.qirp", "old");
    fs::create_symlink(folder / "real" / "prog.qirp", folder / "link.qirp");
    suite::WriteFileAtomically(folder / "link.qirp", "new");
    EXPECT_TRUE(fs::is_symlink(folder / "link.qirp"));
    EXPECT_EQ(folder.Read("real/prog.qirp"), "new");
    EXPECT_EQ(fs::directory_iterator(folder / "real")->path().filename(), "prog.qirp");
    // Only the top level is counted, real and link.qirp; prog.qirp inside real is not part of the
    // 2.
    EXPECT_EQ(folder.EntryCount(), 2u);
}

TEST(AtomicFile, AFailedSaveLeavesTheOldFileAndNothingBeside)
{
    TemporaryFolder folder;
    fs::create_directory(folder / "carpeta.qirp");
    // The file inside makes the folder non-empty and shows afterwards that the folder itself was
    // not replaced.
    folder.Write("carpeta.qirp/inside", "x");
    folder.Write("plain", "p");
    struct Case {
        fs::path target;
        std::errc error;
    };
    // Three ways a target cannot be written: it is a folder itself, its parent does not exist, or
    // its parent is a plain file. Each must come out as its own error, not as one general failure.
    const Case cases[] = {
        {folder / "carpeta.qirp", std::errc::is_a_directory},
        {folder / "no" / "prog.qirp", std::errc::no_such_file_or_directory},
        {folder / "plain" / "prog.qirp", std::errc::not_a_directory},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FailureOf([&] { suite::WriteFileAtomically(c.target, "new"); }), c.error)
            << c.target;
    EXPECT_EQ(folder.Read("carpeta.qirp/inside"), "x");
    EXPECT_EQ(folder.Read("plain"), "p");
    EXPECT_EQ(folder.EntryCount(), 2u);
}

TEST(AtomicFile, AWriteCutShortLeavesTheOldFile)
{
    TemporaryFolder folder;
    folder.Write("prog.qirp", "old");
    {
        // 10000 bytes against a limit of 4096 make the write fail for its size (EFBIG), not the
        // opening of a file. The block keeps the limit's lifetime to this one save.
        FileSizeLimit limit(4096);
        EXPECT_EQ(FailureOf([&] {
                      suite::WriteFileAtomically(folder / "prog.qirp", std::string(10000, 'x'));
                  }),
                  std::errc::file_too_large);
    }
    EXPECT_EQ(folder.Read("prog.qirp"), "old");
    EXPECT_EQ(folder.EntryCount(), 1u);
}

TEST(AtomicFile, AFolderWithoutWriteAccessLeavesTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    TemporaryFolder folder;
    folder.Write("prog.qirp", "old");
    // Without write permission on the folder no entry can be created, renamed or removed in it,
    // even though prog.qirp itself is writable. Read and execute stay, so the folder can still be
    // listed and entered.
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(FailureOf([&] { suite::WriteFileAtomically(folder / "prog.qirp", "new"); }),
              std::errc::permission_denied);
    // Write access comes back so that the folder's entries can be deleted again.
    fs::permissions(folder.Path(), fs::perms::owner_all);
    EXPECT_EQ(folder.Read("prog.qirp"), "old");
    EXPECT_EQ(folder.EntryCount(), 1u);
}

TEST(AtomicFile, CopyReplacesTheTargetWithTheSource)
{
    TemporaryFolder folder;
    // Far longer than the 16 bytes of the older picture, so the copy over it has to grow the
    // target.
    const std::string picture(300000, '\x89');
    folder.Write("page.png", picture);
    fs::create_directory(folder / "card");
    folder.Write("card/page.png", "an older picture");
    suite::CopyFileAtomically(folder / "page.png", folder / "card" / "page.png");
    suite::CopyFileAtomically(folder / "page.png", folder / "card" / "new.png");
    EXPECT_EQ(folder.Read("card/page.png"), picture);
    EXPECT_EQ(folder.Read("card/new.png"), picture);
    // Counted by hand because EntryCount covers only the top folder. A file left beside either
    // copy would make it 3.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "card"), fs::directory_iterator()), 2);
}

TEST(AtomicFile, CopyRefusesASourceThatIsNoRegularFileAndKeepsTheTarget)
{
    TemporaryFolder folder;
    // A plain blocking open of a FIFO for reading waits until somebody opens it for writing, and
    // nobody does here; a copy that waited would hang the test.
    ASSERT_EQ(::mkfifo((folder / "fifo.png").c_str(), 0600), 0);
    folder.Write("target.png", "kept");
    EXPECT_EQ(
        FailureOf([&] { suite::CopyFileAtomically(folder / "fifo.png", folder / "target.png"); }),
        suite::FileProblem::NotRegularFile);
    // A source that is missing is told apart from one of the wrong kind: it gives the system's own
    // error, not a FileProblem.
    EXPECT_EQ(FailureOf([&] {
                  suite::CopyFileAtomically(folder / "missing.png", folder / "target.png");
              }),
              std::errc::no_such_file_or_directory);
    EXPECT_EQ(folder.Read("target.png"), "kept");
    EXPECT_EQ(folder.EntryCount(), 2u);
}

}  // namespace
