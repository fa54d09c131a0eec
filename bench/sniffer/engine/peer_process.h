#pragma once
// A peer program the benchmark runs beside the engine (tcpdump, md5sum), with its standard
// output sent to a file or /dev/null and its standard error kept for its summary.

#include <string>
#include <sys/types.h>
#include <vector>

class PeerProcess {
public:
    /// Starts `arguments` (looked up on PATH); standard output goes to `outputPath`.
    PeerProcess(const std::vector<std::string>& arguments, const std::string& outputPath);
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;
    ~PeerProcess();

    /// Waits until standard error holds `text`; false when the process ended or time ran out.
    bool WaitForError(const std::string& text, int timeoutMs);
    /// Sends the signal (0: none) and waits for the end; returns the exit status (-1 if killed).
    int Finish(int signal);
    const std::string& Error() const { return error_; }

private:
    void ReadError(int timeoutMs);

    pid_t pid_ = -1;
    int errorPipe_ = -1;
    bool finished_ = false;
    std::string error_;
};
