/*
 * Groups capture files into folders named after the MD5 digest of their contents, and checks both
 * the returned tree and what is really on disk. Most tests fill a temporary folder, run GroupByMd5
 * and compare the tree, the summary text and the files' new places. Others make the run fail or
 * cancel it part way, through a progress callback, a second thread or an obstacle in the folder,
 * and check that finished moves stay and the remaining files are untouched.
 */
#include "sniffer/organizer/capture_grouper.h"
#include "sniffer/digest/md5_digest.h"
#include "sniffer/organizer/capture_folder.h"
#include "tests/support/temporary_folder.h"

#include "suite/progress.h"
#include "suite/regular_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace vantel {

using suite::test::TemporaryFolder;

namespace fs = std::filesystem;

namespace {

// Keeps the node's order, so comparing the result checks the sorting as well as the names.
std::vector<std::string> FileNames(const DigestNode& node)
{
    std::vector<std::string> names;
    for (const CaptureFileNode& file : node.files)
        names.push_back(file.name);
    return names;
}

// The grouping's progress reports, kept in order; `onReport` runs inside each report, on the
// grouping's thread, as a window's or terminal's sink would.
class ProgressRecord : public suite::ProgressSink {
public:
    // The report is stored before the callback runs, so it is on record even when the callback
    // cancels the run or deletes a file.
    void Report(const suite::Progress& progress) override
    {
        reports.push_back(progress);
        if (onReport)
            onReport(progress);
    }

    // Empty unless a test sets it; calling an empty std::function would throw, hence the check in
    // Report.
    std::function<void(const suite::Progress&)> onReport;
    std::vector<suite::Progress> reports;
};

// For runs that nobody cancels and whose progress does not matter. A GroupingError passes through
// to the caller.
GroupingResult Group(const std::string& folder)
{
    suite::CancelToken cancel;
    ProgressRecord progress;
    return GroupByMd5(folder, cancel, progress);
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

    // The hidden file counts; the subfolder and the file inside it do not. A trailing separator
    // makes no difference, and a missing folder counts as 0 instead of throwing.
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

    const GroupingResult result = Group(folder.Text());
    const CaptureTree& tree = result.tree;

    EXPECT_EQ(GroupingSummaryText(result), "2 Files - 1 New");
    EXPECT_EQ(tree.root, folder.Text() + "/");
    // An ASSERT, because the lines below index the first digest.
    ASSERT_EQ(tree.digests.size(), 1u);
    EXPECT_EQ(tree.digests[0].digest, digest);
    EXPECT_TRUE(tree.digests[0].created);
    // Files are listed in descending name order, so the one ending in 8_TCP_2000 comes before
    // 7_TCP_1025.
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
    // This run creates the digest folder and moves "first" into it, so the next run meets an
    // existing folder and no longer sees "first" as work.
    Group(folder.Text());

    // New captures arrive: one with known content, one with new content.
    folder.Write("second", "payload one");
    // The count of 14 is needed because the content starts with a zero byte, which would end a
    // plain literal: two escaped bytes plus the 12 of " payload two".
    folder.Write("third", std::string("\x00\xff payload two", 14));
    const GroupingResult result = Group(folder.Text());
    const CaptureTree& tree = result.tree;

    EXPECT_EQ(GroupingSummaryText(result), "2 Files - 1 New");
    const std::string known = Md5OfBytes("payload one");
    const std::string fresh = Md5OfBytes(std::string("\x00\xff payload two", 14));
    ASSERT_EQ(tree.digests.size(), 2u);
    // Which digest sorts first depends on the hash values, so each node is recognised by its
    // digest and not by its position.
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
    // Six different contents give six more digest nodes, enough for the order of the digests to be
    // tested too.
    for (int i = 0; i < 6; ++i)
        folder.Write("distinct" + std::to_string(i), "content " + std::to_string(i));

    CaptureTree tree = Group(folder.Text()).tree;

    std::vector<std::string> expected = DigestTexts(tree);
    std::sort(expected.begin(), expected.end(), std::greater<>());
    EXPECT_EQ(DigestTexts(tree), expected);
    // Ignoring case matters here: a plain descending byte comparison would give gamma, alpha,
    // Delta, Beta, since lower case letters have higher codes than capitals. The lookup's result
    // is dereferenced, so the digest must be in the tree.
    EXPECT_EQ(FileNames(*FindDigestNode(tree, Md5OfBytes("same"))),
              (std::vector<std::string>{"gamma", "Delta", "Beta", "alpha"}));

    std::string lower = Md5OfBytes("same");
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Compares the two lookup results themselves, so a digest typed in lower case must lead to the
    // very same node.
    EXPECT_EQ(FindDigestNode(tree, lower), FindDigestNode(tree, Md5OfBytes("same")));
}

TEST(CaptureGrouper, NameClashInDigestFolderKeepsBothFiles)
{
    TemporaryFolder folder;
    const std::string digest = Md5OfBytes("capture");
    // The digest folder exists before the run, which is why the node is not marked as created and
    // the summary says 0 New.
    fs::create_directory(folder.Path() / digest);
    folder.Write(fs::path(digest) / "10.0.0.7_UDP_53", "capture");
    folder.Write("10.0.0.7_UDP_53", "capture");
    // A folder in the way is a clash too, and stops a rename even for the superuser.
    fs::create_directories(folder.Path() / digest / "10.0.0.9_ICMP");
    folder.Write("10.0.0.9_ICMP", "capture");

    const GroupingResult result = Group(folder.Text());
    const CaptureTree& tree = result.tree;

    // Files whose move failed still count as files here; the problem shows in each node's
    // moveProblem.
    EXPECT_EQ(GroupingSummaryText(result), "2 Files - 0 New");
    ASSERT_EQ(tree.digests.size(), 1u);
    EXPECT_FALSE(tree.digests[0].created);
    ASSERT_EQ(FileNames(tree.digests[0]),
              (std::vector<std::string>{"10.0.0.9_ICMP", "10.0.0.7_UDP_53"}));
    for (const CaptureFileNode& file : tree.digests[0].files)
        EXPECT_NE(file.moveProblem, "") << file.name;
    // The contents are identical, so only the presence of both copies shows that the clash left
    // the source in place.
    EXPECT_EQ(folder.Read("10.0.0.7_UDP_53"), "capture");
    EXPECT_EQ(folder.Read(fs::path(digest) / "10.0.0.7_UDP_53"), "capture");
    EXPECT_EQ(folder.Read("10.0.0.9_ICMP"), "capture");
    EXPECT_TRUE(fs::is_directory(folder.Path() / digest / "10.0.0.9_ICMP"));
}

TEST(CaptureGrouper, MoveNeverReplacesAnExistingFile)
{
    TemporaryFolder folder;
    fs::create_directory(folder.Path() / "full");
    fs::create_directory(folder.Path() / "free");
    folder.Write("cap", "new bytes");
    folder.Write("full/cap", "old bytes");
    // The move takes open folder descriptors and a bare name, not paths, so both folders are
    // opened first.
    const suite::OpenFile from(::open(folder.Text().c_str(), O_RDONLY | O_DIRECTORY));
    const suite::OpenFile full(::open((folder / "full").c_str(), O_RDONLY | O_DIRECTORY));
    const suite::OpenFile free(::open((folder / "free").c_str(), O_RDONLY | O_DIRECTORY));

    // The result is the reason for failure; an empty string means the file was moved.
    EXPECT_NE(MoveWithoutReplacing(from.Descriptor(), "cap", full.Descriptor()), "");
    EXPECT_EQ(folder.Read("cap"), "new bytes");
    EXPECT_EQ(folder.Read("full/cap"), "old bytes");

    // The same source is used again, which works only if the refused move left it where it was.
    EXPECT_EQ(MoveWithoutReplacing(from.Descriptor(), "cap", free.Descriptor()), "");
    EXPECT_FALSE(folder.Exists("cap"));
    EXPECT_EQ(folder.Read("free/cap"), "new bytes");
}

// Whoever can write into the capture folder plants links, pipes and devices; the organizer
// (perhaps run as root) must read nothing and move nothing outside the folder, and must end.
TEST(CaptureGrouper, LinksPipesAndDevicesAreSkippedAndNothingOutsideIsTouched)
{
    TemporaryFolder outside;
    outside.Write("secret", "do not read");
    fs::create_directory(outside.Path() / "elsewhere");
    TemporaryFolder folder;
    folder.Write("10.0.0.7_TCP_1025", "capture");
    fs::create_symlink(outside / "secret", folder / "10.0.0.8_TCP_1025");
    // Following this link and reading to the end would never finish, as /dev/zero has no end.
    fs::create_symlink("/dev/zero", folder / "10.0.0.9_UDP_53");
    // No one writes to this pipe, so an ordinary blocking open for reading would wait forever.
    ASSERT_EQ(::mkfifo((folder / "10.0.0.10_ICMP").c_str(), 0600), 0);
    // A link named like the digest folder the real capture needs, pointing out of the folder.
    const std::string digest = Md5OfBytes("capture");
    // Creating the folder fails with "File exists" because mkdir does not follow a link in the
    // last part of the path. Accepting the link as the digest folder would move the capture to
    // "elsewhere".
    fs::create_symlink(outside / "elsewhere", folder / digest);
    // An empty file named after its own digest would have to become its own folder.
    folder.Write("D41D8CD98F00B204E9800998ECF8427E", "");

    try {
        Group(folder.Text());
        FAIL() << "moved through a link";
    } catch (const GroupingError& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "Cannot create folder \"" + folder.Text() + "/" + digest + "\". File exists");
    }
    EXPECT_EQ(folder.Read("10.0.0.7_TCP_1025"), "capture") << "stays where it was";
    EXPECT_TRUE(fs::is_empty(outside / "elsewhere"));
    EXPECT_EQ(outside.Read("secret"), "do not read");

    // Without the planted link the real capture is grouped; the rest is listed with reasons.
    fs::remove(folder / digest);
    const GroupingResult result = Group(folder.Text());
    const CaptureTree& tree = result.tree;
    // Skipped entries are left out of this count, unlike files whose move failed because of a name
    // clash.
    EXPECT_EQ(GroupingSummaryText(result), "1 Files - 1 New");
    EXPECT_EQ(folder.Read(fs::path(digest) / "10.0.0.7_TCP_1025"), "capture");
    std::vector<std::string> skipped;
    for (const CaptureFileNode& file : tree.skipped)
        skipped.push_back(file.name + ": " + file.moveProblem);
    EXPECT_EQ(skipped, (std::vector<std::string>{
                           "D41D8CD98F00B204E9800998ECF8427E: it has the name of its own "
                           "digest folder",
                           "10.0.0.9_UDP_53: not a regular file",
                           "10.0.0.8_TCP_1025: not a regular file",
                           "10.0.0.10_ICMP: not a regular file",
                       }));
    EXPECT_TRUE(fs::is_symlink(folder / "10.0.0.8_TCP_1025"));
    EXPECT_TRUE(fs::is_fifo(folder / "10.0.0.10_ICMP"));
    EXPECT_EQ(outside.Read("secret"), "do not read");
    // The four are the empty file, the two links and the pipe; the new digest folder is not
    // counted.
    EXPECT_EQ(CountCaptureFiles(folder.Text()), 4) << "the skipped entries still show as work";
}

TEST(CaptureGrouper, CancellingStopsInTheMiddleOfALargeFile)
{
    TemporaryFolder folder;
    {
        // Sparse: a large file that takes no disk.
        std::FILE* file = std::fopen((folder / "huge").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        // 64 GiB, far more than can be hashed before the cancel arrives. The shift is done in
        // off_t because it would overflow a 32-bit int.
        ASSERT_EQ(::ftruncate(::fileno(file), off_t{1} << 36), 0);
        std::fclose(file);
    }
    suite::CancelToken cancel;
    ProgressRecord progress;
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancel.Cancel();
    });
    // An ASSERT here would return on failure before join(), and destroying a thread that is still
    // joinable ends the whole program.
    EXPECT_THROW(GroupByMd5(folder.Text(), cancel, progress), suite::OperationCancelled);
    canceller.join();
    EXPECT_TRUE(folder.Exists("huge"));
}

TEST(CaptureGrouper, DigestFolderThatCannotBeCreatedStopsAndKeepsWhatWasDone)
{
    TemporaryFolder folder;
    folder.Write("a", "first content");
    folder.Write("b", "second content");
    // Something that is no folder already holds b's digest folder name; it is no capture
    // file either, so the grouping does not take it as work.
    const std::string blocked = Md5OfBytes("second content");
    // The target does not exist, yet the link itself occupies the name, so the folder cannot be
    // created.
    fs::create_symlink(folder.Path() / "nowhere", folder.Path() / blocked);

    try {
        Group(folder.Text());
        FAIL() << "the grouping went on";
    } catch (const GroupingError& failure) {
        // rfind with position 0 can match only at the start, so this tests the beginning of the
        // message and leaves the system's reason open.
        EXPECT_EQ(std::string(failure.what())
                      .rfind("Cannot create folder \"" + folder.Text() + "/" + blocked + "\". ", 0),
                  0u)
            << failure.what();
        // The exception carries the tree built up to the failure, so the caller can still show
        // what was moved: here "a" and not "b".
        const CaptureTree& grouped = failure.Grouped();
        EXPECT_EQ(grouped.root, folder.Text() + "/");
        ASSERT_EQ(grouped.digests.size(), 1u);
        EXPECT_EQ(FileNames(grouped.digests[0]), std::vector<std::string>{"a"});
    }
    EXPECT_EQ(folder.Read(fs::path(Md5OfBytes("first content")) / "a"), "first content");
    EXPECT_EQ(folder.Read("b"), "second content");
}

TEST(CaptureGrouper, FileThatCannotBeReadStopsTheGrouping)
{
    TemporaryFolder folder;
    folder.Write("a", "first");
    folder.Write("b", "second");

    // The second capture disappears once the first is grouped.
    suite::CancelToken cancel;
    ProgressRecord progress;
    // The report with done equal to 1 comes after "a" is grouped and before "b" is opened. The
    // callback runs inside that report, so "b" is gone by the time it is needed.
    progress.onReport = [&](const suite::Progress& report) {
        if (report.done == 1)
            fs::remove(folder.Path() / "b");
    };
    try {
        GroupByMd5(folder.Text(), cancel, progress);
        FAIL() << "the grouping went on";
    } catch (const GroupingError& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "Cannot open file \"" + folder.Text() + "/b\". No such file or directory");
        EXPECT_EQ(failure.Grouped().digests.size(), 1u);
    }
    EXPECT_EQ(folder.Read(fs::path(Md5OfBytes("first")) / "a"), "first");
}

TEST(CaptureGrouper, ProgressRunsFromZeroToTheTotal)
{
    TemporaryFolder folder;
    for (const char* name : {"x", "y", "z"})
        folder.Write(name, name);

    suite::CancelToken cancel;
    ProgressRecord progress;
    GroupByMd5(folder.Text(), cancel, progress);

    std::vector<std::tuple<std::string, std::uint64_t, std::uint64_t>> reports;
    for (const suite::Progress& report : progress.reports)
        reports.emplace_back(report.text, report.done, report.total);
    // The done value counts the files finished before the one named, so three files give four
    // reports, and only the last one reaches the total.
    EXPECT_EQ(reports, (std::vector<std::tuple<std::string, std::uint64_t, std::uint64_t>>{
                           {"Grouping x", 0, 3},
                           {"Grouping y", 1, 3},
                           {"Grouping z", 2, 3},
                           {"Grouping finished", 3, 3}}));
    // Percentages are rounded down: 1 of 3 is 33.3 and gives 33, 2 of 3 is 66.7 and gives 66.
    EXPECT_EQ(ProgressPercent(1, 3), 33);
    EXPECT_EQ(ProgressPercent(2, 3), 66);
    EXPECT_EQ(ProgressPercent(3, 3), 100);
}

// A cancel between two files: those grouped stay in their digest folders, the rest stay where
// they were, and nothing is half moved.
TEST(CaptureGrouper, CancelBetweenFilesKeepsTheGroupedOnesAndLeavesTheRest)
{
    TemporaryFolder folder;
    for (const char* name : {"a", "b", "c"})
        folder.Write(name, std::string("content of ") + name);

    suite::CancelToken cancel;
    ProgressRecord progress;
    // Cancels when "a" is finished and "b" has just been announced, so the run must stop before it
    // touches "b".
    progress.onReport = [&](const suite::Progress& report) {
        if (report.done == 1)
            cancel.Cancel();
    };
    EXPECT_THROW(GroupByMd5(folder.Text(), cancel, progress), suite::OperationCancelled);

    EXPECT_EQ(folder.Read(fs::path(Md5OfBytes("content of a")) / "a"), "content of a");
    EXPECT_FALSE(folder.Exists("a"));
    for (const char* name : {"b", "c"}) {
        EXPECT_EQ(folder.Read(name), std::string("content of ") + name);
        // Not even an empty digest folder may be left behind for a file that was not grouped.
        EXPECT_FALSE(fs::exists(folder.Path() / Md5OfBytes(std::string("content of ") + name)))
            << name;
    }
    EXPECT_EQ(CountCaptureFiles(folder.Text()), 2);
}

TEST(CaptureGrouper, EmptyFolderGivesOnlyTheRoot)
{
    TemporaryFolder folder;
    fs::create_directory(folder.Path() / "sub");

    suite::CancelToken cancel;
    ProgressRecord progress;
    // The folder is passed with its separator, and the root below must not gain a second one.
    const GroupingResult result = GroupByMd5(folder.Text() + "/", cancel, progress);

    EXPECT_EQ(result.tree.root, folder.Text() + "/");
    EXPECT_TRUE(result.tree.digests.empty());
    EXPECT_EQ(GroupingSummaryText(result), "0 Files - 0 New");
    // With no files there is not even a "Grouping finished" report, so a sink cannot rely on
    // receiving one.
    EXPECT_TRUE(progress.reports.empty());
    // A total of zero counts as complete and must not lead to a division by zero.
    EXPECT_EQ(ProgressPercent(0, 0), 100);
    EXPECT_TRUE(fs::is_directory(folder.Path() / "sub"));
}

TEST(CaptureGrouper, EmptyFolderTextIsRefused)
{
    // Grouping refuses an empty path with an error, while counting just answers 0.
    EXPECT_THROW(Group(""), GroupingError);
    EXPECT_EQ(CountCaptureFiles(""), 0);
}

}  // namespace

}  // namespace vantel
