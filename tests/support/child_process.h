#pragma once
// A program a test or a benchmark runs beside itself: started with its own arguments and
// environment, its standard output and error read as they come, waited for with a time-out,
// signalled, and killed when the object goes out of scope.

#include <sys/types.h>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace suite::test {

struct ChildOptions {
    /// Variables set (an empty value sets them empty) on top of this process's environment.
    std::vector<std::pair<std::string, std::string>> environment;
    /// Where standard output goes instead of being read (a file made or replaced).
    std::string outputFile;
    /// Where standard error goes instead of being read.
    std::string errorFile;
    /// Standard error joins standard output, in the order the program writes them.
    bool errorIntoOutput = false;
    /// When above 0: standard error is a pseudo-terminal this many columns wide (as a user's
    /// terminal, without the line-end translation), read as Error().
    int errorTerminalColumns = 0;
};

class ChildProcess {
public:
    using Milliseconds = std::chrono::milliseconds;
    static constexpr Milliseconds DefaultTimeout{10000};

    /// Starts `command` (the first element is the program: a path, or a name looked up on
    /// PATH) with standard input from /dev/null; throws std::runtime_error if it cannot start.
    explicit ChildProcess(const std::vector<std::string>& command,
                          const ChildOptions& options = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Reads until standard output holds `text`; false when the program ended or time ran out.
    bool WaitForOutput(const std::string& text, Milliseconds timeout = DefaultTimeout);
    /// Reads until standard error holds `text`, followed somewhere by `then` if given.
    bool WaitForError(const std::string& text, const std::string& then = "",
                      Milliseconds timeout = DefaultTimeout);

    /// Waits for the end and reads both outputs to it: the exit status, or 128 + the signal
    /// that ended the program.
    int Wait();
    /// As Wait, but gives up after `limit`: -1 while the program still runs.
    int Wait(Milliseconds limit);
    /// Sends `signal`, then waits as Wait does.
    int Signal(int signal);
    bool Running() const { return !ended_; }

    /// From now on standard output is left unread, as by a reader that has stalled.
    void StopReadingOutput() { readOutput_ = false; }
    /// Sends `signal` without reading anything, and waits at most `limit` for the program to
    /// end; returns whether it did, with its peak memory in kB.
    bool SignalAndWaitUnread(int signal, Milliseconds limit, long& peakKilobytes);

    /// After the end: the program's peak memory (resident set) in kB.
    long PeakKilobytes() const { return peakKilobytes_; }

    const std::string& Output() const { return output_; }
    const std::string& Error() const { return error_; }

private:
    bool Pump(int timeoutMs);
    bool Reap(bool block);
    template <typename Found>
    bool ReadUntil(Found found, Milliseconds timeout);

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    bool ended_ = false;
    bool readOutput_ = true;
    int status_ = -1;
    long peakKilobytes_ = 0;
    std::string output_;
    std::string error_;
};

struct ChildOutcome {
    int status = -1;     // as ChildProcess::Wait
    std::string output;  // both outputs together when the options join them
    std::string error;
};

/// Runs `command` to its end.
ChildOutcome RunChild(const std::vector<std::string>& command, const ChildOptions& options = {});

}  // namespace suite::test
