/*
 * Runs the group command in-process on throwaway folders and checks its status, both output
 * streams, the progress display and the files on disk. RunGroup gives the command string streams
 * and a display that writes to a temporary file, then returns what came out with the status. The
 * test of an unreadable folder forks, since root would not meet the permission error, and sends
 * its result back through a pipe.
 */
#include "sniffer/organizer/group_command.h"
#include "sniffer/digest/md5_digest.h"
#include "suite/terminal_progress.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantel {

using suite::test::TemporaryFolder;

namespace {

struct CommandRun {
    int status;
    std::string out;
    std::string err;
    std::string progress;  // what the terminal display wrote, as plain lines
};

// The arguments as vantel-cli splits them; its own wrong-usage reports are tested with it.
CommandRun RunGroup(const std::vector<std::string>& args, bool cancelled = false)
{
    std::ostringstream out, err;
    suite::CancelToken cancel;
    if (cancelled)
        cancel.Cancel();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> display(std::tmpfile(), &std::fclose);
    int status = 0;
    {
        // The inner block ends the display's life before the file is read back, so whatever its
        // destructor writes is part of the result.
        suite::TerminalProgress progress(GroupProgressOptions(), ::fileno(display.get()), false,
                                         &suite::TerminalProgress::Clock::now, 80);
        status = RunGroupCommand(suite::CommandArguments(args, {}, {}), cancel, progress, out, err);
    }
    std::string shown;
    // The display wrote through the descriptor, which leaves the file position at the end; without
    // the rewind the loop would read nothing.
    std::rewind(display.get());
    for (int c; (c = std::fgetc(display.get())) != EOF;)
        shown += static_cast<char>(c);
    return {status, out.str(), err.str(), shown};
}

TEST(GroupCommand, PrintsTheTreeAndTheSummary)
{
    TemporaryFolder folder;
    folder.Write("10.0.0.7_TCP_1025", "hello");
    folder.Write("10.0.0.8_TCP_1025", "hello");

    const CommandRun run = RunGroup({folder.Text()});

    EXPECT_EQ(run.status, 0);
    // Equal bytes give one digest, so both files land under one new folder: 2 files, 1 new.
    EXPECT_EQ(run.out, folder.Text() + "/\n  " + Md5OfBytes("hello") +
                           " (new)\n    10.0.0.8_TCP_1025\n    10.0.0.7_TCP_1025\n" +
                           "2 Files - 1 New\n");
    EXPECT_EQ(run.err, "");
    // Progress goes to the display only: the first file's line, and the end at once.
    EXPECT_EQ(run.progress, "Grouping 10.0.0.7_TCP_1025  0%\nGrouping finished  100%\n");
}

TEST(GroupCommand, CancelMovesNothingMoreAndEndsWithStatus130)
{
    TemporaryFolder folder;
    folder.Write("cap", "hello");

    // The token is cancelled before the command starts, so the file keeps its place and no digest
    // folder is made.
    const CommandRun run = RunGroup({folder.Text()}, true);

    EXPECT_EQ(run.status, 130);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "vantel-cli group: cancelled; the files grouped so far stay in their "
              "digest folders\n");
    EXPECT_EQ(folder.Read("cap"), "hello");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / Md5OfBytes("hello")));
}

TEST(GroupCommand, FileLeftBehindByAClashFailsTheCommand)
{
    TemporaryFolder folder;
    const std::string digest = Md5OfBytes("hello");
    std::filesystem::create_directory(folder.Path() / digest);
    // The digest folder already holds a file of this name, so the outer cap has to stay where it
    // is.
    folder.Write(std::filesystem::path(digest) / "cap", "hello");
    folder.Write("cap", "hello");

    const CommandRun run = RunGroup({folder.Text()});

    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("    cap (not moved: File exists)\n"), std::string::npos) << run.out;
    // The digest folder existed before the run, so it does not count as new.
    EXPECT_NE(run.out.find("1 Files - 0 New\n"), std::string::npos);
    EXPECT_EQ(run.err, "vantel-cli group: 1 file could not be moved and stayed in the folder\n");
}

TEST(GroupCommand, MissingFolderIsAFailure)
{
    const CommandRun missing = RunGroup({"/nonexistent/captures"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "vantel-cli group: no such folder: /nonexistent/captures\n");
    EXPECT_EQ(missing.out, "");
}

// A folder that may be entered but not listed. Root reads any folder, so the command then runs
// in a child process that has given root up.
TEST(GroupCommand, FolderThatCannotBeListedIsAnError)
{
    TemporaryFolder folder;
    folder.Write("cap", "hello");
    ::chmod(folder.Text().c_str(), 0311);

    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        // The group goes first: after setuid the process is no longer root and setgid would be
        // refused.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(99);
        // Failed expectations in the child would not reach the parent's test result, so it reports
        // text and leaves by _exit, which skips the exit handlers inherited from the parent.
        const CommandRun run = RunGroup({folder.Text()});
        const std::string report = std::to_string(run.status) + "\n" + run.out + "\n" + run.err;
        const bool written = ::write(pipeEnds[1], report.data(), report.size()) ==
                             static_cast<ssize_t>(report.size());
        ::_exit(written ? 0 : 98);
    }
    ::close(pipeEnds[1]);
    std::string report;
    char buffer[512];
    // Ends once no write end is open, which is why the parent closed its own. Reading before
    // waitpid keeps a long report from blocking the child on a full pipe.
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(folder.Text().c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;

    // Status 1, an empty line for the empty standard output, then the error text.
    EXPECT_EQ(report, "1\n\nvantel-cli group: cannot read folder " + folder.Text() +
                          ": Permission denied\n");
    EXPECT_EQ(folder.Read("cap"), "hello") << "nothing was moved";
}

}  // namespace

}  // namespace vantel
