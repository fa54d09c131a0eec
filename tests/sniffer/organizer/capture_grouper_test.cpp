#include "sniffer/organizer/capture_grouper.h"
#include "sniffer/digest/md5_digest.h"
#include "sniffer/organizer/capture_folder.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

namespace vantel {

using suite::test::TemporaryFolder;

namespace fs = std::filesystem;

namespace {

std::vector<std::string> FileNames(const DigestNode& node)
{
    std::vector<std::string> names;
    for (const CaptureFileNode& file : node.files)
        names.push_back(file.name);
    return names;
}

std::vector<std::string> DigestTexts(const CaptureTree& tree)
{
    std::vector<std::string> digests;
    for (const DigestNode& node : tree.digests)
        digests.push_back(node.digest);
    return digests;
}

TEST(CaptureFolder, SeparatorIsAppendedOnlyWhenMissing)
{
    EXPECT_EQ(FolderWithSeparator("captures"), "captures/");
    EXPECT_EQ(FolderWithSeparator("captures/"), "captures/");
    EXPECT_EQ(FolderWithSeparator("/"), "/");
}

TEST(CaptureFolder, CountsFilesIncludingHiddenButNotFolders)
{
    TemporaryFolder folder;
    folder.Write("10.0.0.7_TCP_1025", "a");
    folder.Write(".hidden_UDP_53", "b");
    fs::create_directory(folder.Path() / "ABCDEF");
    folder.Write("ABCDEF/inside", "c");

    EXPECT_EQ(CountCaptureFiles(folder.Text()), 2);
    EXPECT_EQ(CountCaptureFiles(folder.Text() + "/"), 2);
    EXPECT_EQ(FilesToProcessText(2), "2 files to process");
    EXPECT_EQ(CountCaptureFiles((folder.Path() / "missing").string()), 0);
}

TEST(CaptureGrouper, IdenticalCapturesShareOneNewBoldFolder)
{
    TemporaryFolder folder;
    folder.Write("10.0.0.7_TCP_1025", "GET / HTTP/1.0\r\n\r\n");
    folder.Write("10.0.0.8_TCP_2000", "GET / HTTP/1.0\r\n\r\n");
    const std::string digest = Md5OfBytes("GET / HTTP/1.0\r\n\r\n");

    CaptureTree tree;
    const GroupingResult result = GroupByMd5(folder.Text(), tree);

    EXPECT_EQ(GroupingSummaryText(result), "2 Files - 1 New");
    EXPECT_EQ(tree.root, folder.Text() + "/");
    ASSERT_EQ(tree.digests.size(), 1u);
    EXPECT_EQ(tree.digests[0].digest, digest);
    EXPECT_TRUE(tree.digests[0].created);
    EXPECT_EQ(FileNames(tree.digests[0]),
              (std::vector<std::string>{"10.0.0.8_TCP_2000", "10.0.0.7_TCP_1025"}));
    for (const CaptureFileNode& file : tree.digests[0].files)
        EXPECT_EQ(file.moveProblem, "");

    EXPECT_FALSE(folder.Exists("10.0.0.7_TCP_1025"));
    EXPECT_EQ(folder.Read(fs::path(digest) / "10.0.0.7_TCP_1025"), "GET / HTTP/1.0\r\n\r\n");
    EXPECT_EQ(folder.Read(fs::path(digest) / "10.0.0.8_TCP_2000"), "GET / HTTP/1.0\r\n\r\n");
}

TEST(CaptureGrouper, ExistingDigestFoldersArePlainAndOnlyNewDigestsCount)
{
    TemporaryFolder folder;
    folder.Write("first", "payload one");
    CaptureTree tree;
    GroupByMd5(folder.Text(), tree);

    // New captures arrive: one with known content, one with new content.
    folder.Write("second", "payload one");
    folder.Write("third", std::string("\x00\xff payload two", 14));
    const GroupingResult result = GroupByMd5(folder.Text(), tree);

    EXPECT_EQ(GroupingSummaryText(result), "2 Files - 1 New");
    const std::string known = Md5OfBytes("payload one");
    const std::string fresh = Md5OfBytes(std::string("\x00\xff payload two", 14));
    ASSERT_EQ(tree.digests.size(), 2u);
    for (const DigestNode& node : tree.digests) {
        if (node.digest == known) {
            EXPECT_FALSE(node.created);
            EXPECT_EQ(FileNames(node),
                      std::vector<std::string>{"second"});  // only this run's files
        } else {
            EXPECT_EQ(node.digest, fresh);
            EXPECT_TRUE(node.created);
        }
    }
    EXPECT_EQ(folder.Read(fs::path(known) / "first"), "payload one");
    EXPECT_EQ(folder.Read(fs::path(known) / "second"), "payload one");
}

TEST(CaptureGrouper, TreeIsInDescendingOrderIgnoringCase)
{
    TemporaryFolder folder;
    for (const char* name : {"alpha", "Beta", "gamma", "Delta"})
        folder.Write(name, "same");
    for (int i = 0; i < 6; ++i)
        folder.Write("distinct" + std::to_string(i), "content " + std::to_string(i));

    CaptureTree tree;
    GroupByMd5(folder.Text(), tree);

    std::vector<std::string> expected = DigestTexts(tree);
    std::sort(expected.begin(), expected.end(), std::greater<>());
    EXPECT_EQ(DigestTexts(tree), expected);
    EXPECT_EQ(FileNames(*FindDigestNode(tree, Md5OfBytes("same"))),
              (std::vector<std::string>{"gamma", "Delta", "Beta", "alpha"}));

    std::string lower = Md5OfBytes("same");
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(FindDigestNode(tree, lower), FindDigestNode(tree, Md5OfBytes("same")));
}

TEST(CaptureGrouper, NameClashInDigestFolderKeepsBothFiles)
{
    TemporaryFolder folder;
    const std::string digest = Md5OfBytes("capture");
    fs::create_directory(folder.Path() / digest);
    folder.Write(fs::path(digest) / "10.0.0.7_UDP_53", "capture");
    folder.Write("10.0.0.7_UDP_53", "capture");
    // A folder in the way is a clash too, and stops a rename even for the superuser.
    fs::create_directories(folder.Path() / digest / "10.0.0.9_ICMP");
    folder.Write("10.0.0.9_ICMP", "capture");

    CaptureTree tree;
    const GroupingResult result = GroupByMd5(folder.Text(), tree);

    EXPECT_EQ(GroupingSummaryText(result), "2 Files - 0 New");
    ASSERT_EQ(tree.digests.size(), 1u);
    EXPECT_FALSE(tree.digests[0].created);
    ASSERT_EQ(FileNames(tree.digests[0]),
              (std::vector<std::string>{"10.0.0.9_ICMP", "10.0.0.7_UDP_53"}));
    for (const CaptureFileNode& file : tree.digests[0].files)
        EXPECT_NE(file.moveProblem, "") << file.name;
    EXPECT_EQ(folder.Read("10.0.0.7_UDP_53"), "capture");
    EXPECT_EQ(folder.Read(fs::path(digest) / "10.0.0.7_UDP_53"), "capture");
    EXPECT_EQ(folder.Read("10.0.0.9_ICMP"), "capture");
    EXPECT_TRUE(fs::is_directory(folder.Path() / digest / "10.0.0.9_ICMP"));
}

TEST(CaptureGrouper, MoveNeverReplacesAnExistingFile)
{
    TemporaryFolder folder;
    folder.Write("from", "new bytes");
    folder.Write("to", "old bytes");

    EXPECT_NE(
        MoveWithoutReplacing((folder.Path() / "from").string(), (folder.Path() / "to").string()),
        "");
    EXPECT_EQ(folder.Read("from"), "new bytes");
    EXPECT_EQ(folder.Read("to"), "old bytes");

    EXPECT_EQ(
        MoveWithoutReplacing((folder.Path() / "from").string(), (folder.Path() / "free").string()),
        "");
    EXPECT_FALSE(folder.Exists("from"));
    EXPECT_EQ(folder.Read("free"), "new bytes");
}

TEST(CaptureGrouper, DigestFolderThatCannotBeCreatedStopsAndKeepsWhatWasDone)
{
    TemporaryFolder folder;
    folder.Write("a", "first content");
    folder.Write("b", "second content");
    // Something that is no folder already holds b's digest folder name; it is no capture
    // file either, so the grouping does not take it as work.
    const std::string blocked = Md5OfBytes("second content");
    fs::create_symlink(folder.Path() / "nowhere", folder.Path() / blocked);

    CaptureTree tree;
    try {
        GroupByMd5(folder.Text(), tree);
        FAIL() << "the grouping went on";
    } catch (const GroupingError& failure) {
        EXPECT_EQ(std::string(failure.what())
                      .rfind("Cannot create folder \"" + folder.Text() + "/" + blocked + "\". ", 0),
                  0u)
            << failure.what();
    }
    ASSERT_EQ(tree.digests.size(), 1u);
    EXPECT_EQ(FileNames(tree.digests[0]), std::vector<std::string>{"a"});
    EXPECT_EQ(folder.Read(fs::path(Md5OfBytes("first content")) / "a"), "first content");
    EXPECT_EQ(folder.Read("b"), "second content");
}

TEST(CaptureGrouper, FileThatCannotBeReadStopsTheGrouping)
{
    TemporaryFolder folder;
    folder.Write("a", "first");
    folder.Write("b", "second");

    CaptureTree tree;
    // The second capture disappears while the first is being grouped.
    const auto removeSecond = [&](int done, int) {
        if (done == 1)
            fs::remove(folder.Path() / "b");
    };
    try {
        GroupByMd5(folder.Text(), tree, removeSecond);
        FAIL() << "the grouping went on";
    } catch (const GroupingError& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "Cannot open file \"" + folder.Text() + "/b\". No such file or directory");
    }
    ASSERT_EQ(tree.digests.size(), 1u);
    EXPECT_EQ(folder.Read(fs::path(Md5OfBytes("first")) / "a"), "first");
}

TEST(CaptureGrouper, ProgressRunsFromZeroToTheTotal)
{
    TemporaryFolder folder;
    for (const char* name : {"x", "y", "z"})
        folder.Write(name, name);

    std::vector<std::pair<int, int>> calls;
    CaptureTree tree;
    GroupByMd5(folder.Text(), tree, [&](int done, int total) { calls.emplace_back(done, total); });

    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(ProgressPercent(1, 3), 33);
    EXPECT_EQ(ProgressPercent(2, 3), 66);
    EXPECT_EQ(ProgressPercent(3, 3), 100);
}

TEST(CaptureGrouper, EmptyFolderGivesOnlyTheRoot)
{
    TemporaryFolder folder;
    fs::create_directory(folder.Path() / "sub");

    int calls = 0;
    CaptureTree tree;
    const GroupingResult result = GroupByMd5(folder.Text() + "/", tree, [&](int, int) { ++calls; });

    EXPECT_EQ(tree.root, folder.Text() + "/");
    EXPECT_TRUE(tree.digests.empty());
    EXPECT_EQ(GroupingSummaryText(result), "0 Files - 0 New");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ProgressPercent(0, 0), 100);
    EXPECT_TRUE(fs::is_directory(folder.Path() / "sub"));
}

TEST(CaptureGrouper, EmptyFolderTextIsRefused)
{
    CaptureTree tree;
    EXPECT_THROW(GroupByMd5("", tree), GroupingError);
    EXPECT_EQ(CountCaptureFiles(""), 0);
}

}  // namespace

}  // namespace vantel
