/*
 * Starts a program with its outputs caught in pipes, a pseudo-terminal or files, and collects what
 * it writes and how it ends. The constructor forks; the waiting methods then alternate between
 * Pump(), which moves available bytes into the collected texts, and Reap(), which asks whether the
 * program has ended. Both are needed, because a program blocked on a full pipe cannot end. The
 * destructor kills and reaps a program still running, so no process outlives its object.
 */
#include "tests/support/child_process.h"

#include "tests/support/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

extern char** environ;

namespace suite::test {

namespace {

// Built before the fork: only async-signal-safe calls may follow it in the child of a
// process that runs other threads.
std::vector<std::string> EnvironmentWith(
    const std::vector<std::pair<std::string, std::string>>& changes)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        bool replaced = false;
        // The "=" is part of the comparison, so a change to PATH does not remove a variable such
        // as PATHEXT.
        for (const auto& [name, value] : changes)
            replaced = replaced || variable.rfind(name + "=", 0) == 0;
        if (!replaced)
            variables.push_back(variable);
    }
    for (const auto& [name, value] : changes)
        variables.push_back(name + "=" + value);
    return variables;
}

// The pointers lead into the strings of texts, which must stay alive and unchanged until the exec.
// The null pointer at the end is how execvpe finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Runs in the forked child, so a failure leaves through _exit, without the parent's exit handlers
// or buffered output. The copy made by dup2 lacks the close-on-exec flag and so survives the exec.
void RedirectToFile(const std::string& file, int target)
{
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0)
        ::_exit(127);
    ::dup2(descriptor, target);
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command, const ChildOptions& options)
{
    if (command.empty())
        throw std::invalid_argument("no program to start");
    std::vector<std::string> arguments = command;
    std::vector<std::string> environment = EnvironmentWith(options.environment);
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);

    int out[2];
    int err[2];
    // Close-on-exec keeps these ends out of other programs started meanwhile. A stray copy of a
    // write end would hold back the end of file that the reader waits for.
    if (::pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe");
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        throw std::runtime_error("cannot make a pipe");
    }
    if (options.errorTerminalColumns > 0) {
        ::close(err[0]);
        ::close(err[1]);
        const auto [master, terminal] = OpenPseudoTerminal(options.errorTerminalColumns);
        err[0] = master;
        err[1] = terminal;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        const int input = ::open("/dev/null", O_RDONLY);
        if (input >= 0)
            ::dup2(input, STDIN_FILENO);
        if (options.outputFile.empty())
            ::dup2(out[1], STDOUT_FILENO);
        else
            RedirectToFile(options.outputFile, STDOUT_FILENO);
        // Comes after standard output is in place, so errors follow it into the file as well as
        // into the pipe. This choice wins over errorFile.
        if (options.errorIntoOutput)
            ::dup2(STDOUT_FILENO, STDERR_FILENO);
        else if (options.errorFile.empty())
            ::dup2(err[1], STDERR_FILENO);
        else
            RedirectToFile(options.errorFile, STDERR_FILENO);
        ::execvpe(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    // The write ends had to be closed in this process first: with one still open here, reading
    // would not reach the end of file after the program ends.
    out_ = out[0];
    err_ = err[0];
    // A constructor that throws gets no destructor call, so the read ends are closed by hand.
    if (pid_ < 0) {
        ::close(out_);
        ::close(err_);
        throw std::runtime_error("cannot start " + command.front());
    }
    // Outputs sent elsewhere leave no descriptor open here: tests count this process's own.
    if (!options.outputFile.empty()) {
        ::close(out_);
        out_ = -1;
    }
    if (options.errorIntoOutput || !options.errorFile.empty()) {
        ::close(err_);
        err_ = -1;
    }
}

ChildProcess::~ChildProcess()
{
    if (!ended_) {
        ::kill(pid_, SIGKILL);
        Reap(true);
    }
    if (out_ >= 0)
        ::close(out_);
    if (err_ >= 0)
        ::close(err_);
}

// A process can be reaped once, and its number may then be given to another. ended_ records this,
// so later calls return at once and no signal is sent to a stranger.
bool ChildProcess::Reap(bool block)
{
    if (ended_)
        return true;
    int status = 0;
    rusage usage{};
    if (::wait4(pid_, &status, block ? 0 : WNOHANG, &usage) != pid_)
        return false;
    ended_ = true;
    peakKilobytes_ = usage.ru_maxrss;
    // A program ended by a signal gets 128 plus its number, as in a shell: SIGKILL, 9, gives 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

// Reads what is there; false once both pipes are closed or nothing came in time.
bool ChildProcess::Pump(int timeoutMs)
{
    // poll skips negative descriptors, so -1 leaves out a stream that is closed or not to be read.
    const int output = readOutput_ ? out_ : -1;
    pollfd entries[2] = {{output, POLLIN, 0}, {err_, POLLIN, 0}};
    if (output < 0 && err_ < 0) {
        // Nothing (more) to read: only the end of the program is left to wait for.
        if (timeoutMs > 0)
            ::usleep(static_cast<useconds_t>(std::min(timeoutMs, 20)) * 1000);
        return false;
    }
    if (::poll(entries, 2, timeoutMs) <= 0)
        return false;
    char block[4096];
    for (int i = 0; i < 2; ++i) {
        if (entries[i].fd < 0 || entries[i].revents == 0)
            continue;
        int& descriptor = i == 0 ? out_ : err_;
        // End of file and an error both close the descriptor. The second matters for a
        // pseudo-terminal, whose master on Linux reports an error, not an end of file, once the
        // other side is closed.
        const ssize_t got = ::read(descriptor, block, sizeof block);
        if (got > 0) {
            (i == 0 ? output_ : error_).append(block, static_cast<std::size_t>(got));
        } else {
            ::close(descriptor);
            descriptor = -1;
        }
    }
    return (readOutput_ && out_ >= 0) || err_ >= 0;
}

template <typename Found>
bool ChildProcess::ReadUntil(Found found, Milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!found()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // A false from Pump() may just mean a quiet 50 ms, so the wait ends early only if the
        // program has ended too. What it wrote last is then drained before the final look.
        if (!Pump(50) && Reap(false)) {
            while (Pump(0)) {
            }
            return found();
        }
    }
    return true;
}

bool ChildProcess::WaitForOutput(const std::string& text, Milliseconds timeout)
{
    return ReadUntil([&] { return output_.find(text) != std::string::npos; }, timeout);
}

bool ChildProcess::WaitForError(const std::string& text, const std::string& then,
                                Milliseconds timeout)
{
    // The second text must begin after the end of the first: with "ab" and then "b", the output
    // "ab" does not match but "abb" does.
    return ReadUntil(
        [&] {
            const auto at = error_.find(text);
            return at != std::string::npos &&
                   error_.find(then, at + text.size()) != std::string::npos;
        },
        timeout);
}

int ChildProcess::Wait()
{
    // Reads while waiting, so a program that fills a pipe is not stuck; a descendant that
    // keeps a pipe open does not hold the test up once the program itself has ended.
    while (!Reap(false))
        Pump(20);
    while (Pump(20)) {
    }
    return status_;
}

// Gives -1 when the limit passes and leaves the program running; a later call can wait again, and
// the destructor kills it otherwise.
int ChildProcess::Wait(Milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!Reap(false)) {
        if (std::chrono::steady_clock::now() > deadline)
            return -1;
        Pump(20);
    }
    while (Pump(20)) {
    }
    return status_;
}

// Reads nothing while waiting, so the program must cope with pipes that fill up. peakKilobytes is
// set on success and left untouched when the limit passes.
bool ChildProcess::SignalAndWaitUnread(int signal, Milliseconds limit, long& peakKilobytes)
{
    if (!ended_)
        ::kill(pid_, signal);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!Reap(false)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        ::usleep(10000);
    }
    peakKilobytes = peakKilobytes_;
    return true;
}

int ChildProcess::Signal(int signal)
{
    if (!ended_)
        ::kill(pid_, signal);
    return Wait();
}

ChildOutcome RunChild(const std::vector<std::string>& command, const ChildOptions& options)
{
    ChildProcess child(command, options);
    ChildOutcome outcome;
    // Wait() has to come first, because it is what fills the texts that Output() and Error()
    // return.
    outcome.status = child.Wait();
    outcome.output = child.Output();
    outcome.error = child.Error();
    return outcome;
}

}  // namespace suite::test
