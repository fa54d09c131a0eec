/*
 * Checks how a program's lines become file bytes and come back. The first tests work on strings
 * alone, with SplitProgramText cutting bytes into lines and ProgramFileBytes joining them. The
 * later ones go through SaveProgramFile and LoadProgramFile in a temporary folder, two of them
 * with lines taken from a ProgramModel. Text stays in Windows-1252 bytes all the way, and a failed
 * load or save is expected to throw ProgramFileError with a fixed Spanish message.
 */
#include "composer/model/program_file.h"
#include "composer/model/program_model.h"
#include "composer/model/text_encoding.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace tramelo {

namespace fs = std::filesystem;

namespace {

using suite::test::ReadFileBytes;
using suite::test::WriteFileBytes;

class ProgramFile : public ::testing::Test {
protected:
    suite::test::TemporaryFolder temporary;
    // Initialised from `temporary`, so it has to stay declared after it: members are built in
    // declaration order.
    const fs::path folder = temporary.Path();
};

}  // namespace

TEST(ProgramText, SplitsAtCrLfAndCrLfAndDropsEmptyLines)
{
    const std::vector<std::string> expected = {"B1 1 2", "QBL1|Power", "M2 x"};
    EXPECT_EQ(SplitProgramText("B1 1 2\rQBL1|Power\rM2 x\r\r"), expected);
    EXPECT_EQ(SplitProgramText("B1 1 2\r\nQBL1|Power\r\n\r\nM2 x"), expected);
    // Only a line with no bytes at all is dropped; one made of three spaces is kept as it is.
    EXPECT_EQ(SplitProgramText("\n\nB1 1 2\nQBL1|Power\n   \nM2 x\n"),
              (std::vector<std::string>{"B1 1 2", "QBL1|Power", "   ", "M2 x"}));
    EXPECT_EQ(SplitProgramText(""), std::vector<std::string>{});
    EXPECT_EQ(SplitProgramText("\r\n\r"), std::vector<std::string>{});
}

TEST(ProgramText, KeepsNulAndHighBytes)
{
    // The length is given because the text holds a NUL, at which the plain constructor would stop:
    // seven bytes, the CR and "B" make 9.
    const std::string bytes("A1\0x \xD1\xFF\rB", 9);
    const std::vector<std::string> lines = SplitProgramText(bytes);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string("A1\0x \xD1\xFF", 7));
    EXPECT_EQ(lines[1], "B");
}

TEST(ProgramText, EveryLineEndsWithCrAndThenOneMore)
{
    // The closing extra CR is an empty line, which SplitProgramText drops again, so writing and
    // reading give the same lines.
    EXPECT_EQ(ProgramFileBytes({"B1 1 2", "QBL1|Power"}), "B1 1 2\rQBL1|Power\r\r");
    EXPECT_EQ(ProgramFileBytes({}), "\r");
}

TEST(ProgramText, HundredMegabyteLinesAreReadAndReported)
{
    std::string bytes(100u * 1024 * 1024, 'x');
    bytes[0] = 'M';
    bytes[1] = '1';
    bytes[2] = ' ';
    bytes += "\r\nA1 00FF00FF\r";
    // The final " z" gives this line one field more than the A1 line above it has.
    bytes += "A2 " + std::string(100u * 1024 * 1024, 'y') + " z\n";
    const std::vector<std::string> lines = SplitProgramText(bytes);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 100u * 1024 * 1024);
    ProgramModel program;
    // The bad alias line is reported, quoted short enough for a message box.
    const LineMessages messages = program.Load(lines);
    ASSERT_EQ(messages.size(), 1u);
    // The quote is cut to QuotedLineLimit bytes: three for "A2 " and the rest y, then the dots.
    EXPECT_EQ(messages[0],
              "Error de sintaxis: A2 " + std::string(QuotedLineLimit - 3, 'y') + "...");
    // The cell holds the line without its leading "M1 ", hence three bytes less.
    EXPECT_EQ(program.List(ListKind::Macros).Cell(0, 2).size(), 100u * 1024 * 1024 - 3);
    EXPECT_EQ(program.List(ListKind::IrAliases).RowCount(), 1u);
}

TEST_F(ProgramFile, SavedBytesAreExactAndReadBack)
{
    ProgramModel program;
    program.Load({"B1 1 2", "QBL1|Power"});
    const fs::path path = folder / "uno.qirp";
    SaveProgramFile(path, program.Lines(false));
    const std::string bytes = ReadFileBytes(path);
    EXPECT_EQ(bytes.rfind("B1 1 2\rQBL1|Power\r", 0), 0u);
    EXPECT_EQ(bytes.find('\n'), std::string::npos);
    // The last ten bytes are the CR of the line before, the seven characters of "R PIN 0", its own
    // CR and the closing one.
    EXPECT_EQ(bytes.substr(bytes.size() - 10), "\rR PIN 0\r\r");
    EXPECT_EQ(LoadProgramFile(path), program.Lines(false));
    EXPECT_EQ(temporary.EntryCount(), 1u);  // no temporary file left behind
}

TEST_F(ProgramFile, ALabelWithEnieIsSavedAsWindowsBytesAndReadsBack)
{
    ProgramModel program;
    ListModel& aliases = program.List(ListKind::IrAliases);
    aliases.AppendRow();
    aliases.SetCell(0, 0, Utf8ToWindows1252("Señal Ñ"));
    aliases.SetCell(0, 1, "3");
    aliases.SetCell(0, 2, "00FF00FF");
    const fs::path path = folder / "senal.qirp";
    SaveProgramFile(path, program.Lines(false));
    // The literal is split after \xF1 because a hex escape takes every hex digit that follows, and
    // the "a" of "al" is one.
    EXPECT_NE(ReadFileBytes(path).find("QAL3|Se\xF1"
                                       "al \xD1\r"),
              std::string::npos);
    ProgramModel reopened;
    reopened.Load(LoadProgramFile(path));
    EXPECT_EQ(Windows1252ToUtf8(reopened.List(ListKind::IrAliases).Cell(0, 0)), "Señal Ñ");
}

TEST_F(ProgramFile, ReadsFilesOfOtherEditors)
{
    const fs::path path = folder / "crlf.qirp";
    WriteFileBytes(path, "\r\nA12 00FF00FF\r\n\r\nQAL12|Sala\nM1 x\r");
    EXPECT_EQ(LoadProgramFile(path),
              (std::vector<std::string>{"A12 00FF00FF", "QAL12|Sala", "M1 x"}));
}

TEST_F(ProgramFile, FilesThatCannotBeReadSayTheReadError)
{
    WriteFileBytes(folder / "ok.qirp", "M1 x\r");
    // Three different ways to fail: no such file, a folder, and a device that never reaches an
    // end, which must be refused and not read until memory runs out.
    const fs::path unreadable[] = {folder / "missing.qirp", folder, "/dev/zero"};
    for (const fs::path& path : unreadable) {
        try {
            LoadProgramFile(path);
            ADD_FAILURE() << path;
        } catch (const ProgramFileError& error) {
            EXPECT_STREQ(error.what(), "Error leyendo el archivo") << path;
        }
    }
    EXPECT_EQ(LoadProgramFile(folder / "ok.qirp"), std::vector<std::string>{"M1 x"});
}

TEST_F(ProgramFile, FailedSavesSayTheWriteErrorAndLeaveTheTargetAlone)
{
    // A target that is a folder keeps its content; one in a missing folder is not made.
    const fs::path asFolder = folder / "carpeta.qirp";
    fs::create_directory(asFolder);
    // This file would vanish if a save removed or replaced the folder, so reading it back at the
    // end shows that the target was left alone.
    WriteFileBytes(asFolder / "inside", "x");
    for (const fs::path& path : {asFolder, folder / "no" / "prog.qirp"}) {
        try {
            SaveProgramFile(path, {"M1 new"});
            ADD_FAILURE() << path;
        } catch (const ProgramFileError& error) {
            EXPECT_STREQ(error.what(), "Error escribiendo el archivo") << path;
        }
    }
    EXPECT_EQ(ReadFileBytes(asFolder / "inside"), "x");
    // Counts carpeta.qirp alone: neither a temporary file nor the folder "no" may have appeared.
    EXPECT_EQ(temporary.EntryCount(), 1u);
}

}  // namespace tramelo
