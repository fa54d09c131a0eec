/*
 * Checks reading and writing preset files as raw bytes against real files in a temporary folder.
 * The tests follow contents through a write and a read back, then the refusals, which must arrive
 * as HexPresetFileError with the exact text a user sees. Each test makes its own folder, so they
 * share no state and can run in any order.
 */
#include "sniffer/hexedit/hex_preset_file.h"

#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace vantel {

namespace {

using suite::test::TemporaryFolder;

// Turns the refusal into its message so a test can compare it whole. A read that succeeds gives
// "no error", which matches no expected message, and an exception of another type escapes and
// fails the test.
std::string ReadError(const std::string& path)
{
    try {
        ReadHexPresetFile(path);
    } catch (const HexPresetFileError& error) {
        return error.what();
    }
    return "no error";
}

}  // namespace

TEST(HexPresetFile, ReadsAndWritesRawBytesUnchanged)
{
    TemporaryFolder folder;
    std::string every;
    // The counter is an int because a char could never reach 256, and the loop would not end.
    for (int value = 0; value < 256; ++value)
        every += static_cast<char>(value);
    const std::string path = (folder.Path() / "answer.hex").string();

    WriteHexPresetFile(path, every);
    EXPECT_EQ(folder.Read("answer.hex"), every);
    EXPECT_EQ(ReadHexPresetFile(path), every);

    WriteHexPresetFile(path, "short");  // replaces, never appends
    EXPECT_EQ(ReadHexPresetFile(path), "short");
    WriteHexPresetFile(path, "");
    EXPECT_EQ(ReadHexPresetFile(path), "");
    EXPECT_EQ(folder.EntryCount(), 1u) << "no temporary file is left beside the preset";
}

TEST(HexPresetFile, RefusesWhatCannotBeAPresetWithAClearMessage)
{
    TemporaryFolder folder;
    const std::string missing = (folder.Path() / "missing.hex").string();
    const std::string pipe = (folder.Path() / "pipe.hex").string();
    const std::string huge = (folder.Path() / "huge.hex").string();
    // Nothing ever writes to this pipe, so an ordinary blocking open or read of it would hang the
    // test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The two sizes sit on either side of the limit: 1048577 bytes are refused, 1048576 are read.
    folder.Write("huge.hex", std::string(MaxPresetBytes + 1, 'x'));
    folder.Write("limit.hex", std::string(MaxPresetBytes, 'x'));

    EXPECT_EQ(ReadError(missing),
              "Cannot open the file \"" + missing + "\": No such file or directory.");
    EXPECT_EQ(ReadError(folder.Text()), "\"" + folder.Text() + "\" is not a file.");
    EXPECT_EQ(ReadError(pipe), "\"" + pipe + "\" is not a file.");  // and returns at once
    EXPECT_EQ(ReadError(huge),
              "\"" + huge + "\" is too large for a preset (at most 1048576 bytes).");
    EXPECT_EQ(ReadHexPresetFile((folder.Path() / "limit.hex").string()).size(), MaxPresetBytes);
}

TEST(HexPresetFile, ASaveThatCannotHappenLeavesTheOldFileAndSaysWhy)
{
    TemporaryFolder folder;
    folder.Write("old.hex", "old");
    const std::string intoMissingFolder = (folder.Path() / "no-such-folder" / "x.hex").string();
    try {
        WriteHexPresetFile(intoMissingFolder, "new");
        FAIL() << "saved into a folder that does not exist";
    } catch (const HexPresetFileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot save the file \"" + intoMissingFolder + "\": No such file or directory.");
    }
    EXPECT_THROW(WriteHexPresetFile(folder.Text(), "new"),
                 HexPresetFileError);  // a folder is no file
    EXPECT_EQ(folder.Read("old.hex"), "old");
}

TEST(HexPresetFile, SavingThroughALinkReplacesItsTargetAndKeepsTheLink)
{
    TemporaryFolder folder;
    folder.Write("real.hex", "old");
    // The link's target is relative, so it resolves against the link's own folder and not the
    // working directory.
    std::filesystem::create_symlink("real.hex", folder.Path() / "link.hex");
    WriteHexPresetFile((folder.Path() / "link.hex").string(), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "link.hex"));
    EXPECT_EQ(folder.Read("real.hex"), "new");
}

}  // namespace vantel
