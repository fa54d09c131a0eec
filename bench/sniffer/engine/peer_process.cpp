/*
 * Runs a child program by fork and exec and collects its standard error in memory through a pipe.
 * ReadError moves waiting bytes from the pipe into error_; WaitForError and Finish call it in turn
 * with waitpid, so the child's output is drained while they wait. finished_ records that the child
 * has been reaped, and the destructor kills one that has not.
 */
#include "peer_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

PeerProcess::PeerProcess(const std::vector<std::string>& arguments, const std::string& outputPath)
{
    int pipeEnds[2];
    // O_CLOEXEC closes both pipe ends at exec; the copy dup2 makes on descriptor 2 lacks the flag
    // and survives.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ == 0) {
        const int output = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (output >= 0) ::dup2(output, 1);
        ::dup2(pipeEnds[1], 2);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    errorPipe_ = pipeEnds[0];
}

PeerProcess::~PeerProcess()
{
    if (!finished_) Finish(SIGKILL);
    ::close(errorPipe_);
}

void PeerProcess::ReadError(int timeoutMs)
{
    pollfd entry{errorPipe_, POLLIN, 0};
    if (::poll(&entry, 1, timeoutMs) <= 0) return;
    char block[4096];
    const ssize_t got = ::read(errorPipe_, block, sizeof block);
    if (got > 0) error_.append(block, static_cast<std::size_t>(got));
}

bool PeerProcess::WaitForError(const std::string& text, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (error_.find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            finished_ = true;
            ReadError(0);
            return error_.find(text) != std::string::npos;
        }
        ReadError(50);
    }
    return true;
}

int PeerProcess::Finish(int signal)
{
    // Once the child is reaped, its pid may belong to another process and must not be signalled.
    if (finished_) return -1;
    if (signal != 0) ::kill(pid_, signal);
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) ReadError(20);
    for (int i = 0; i < 20; ++i) ReadError(5);
    finished_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
