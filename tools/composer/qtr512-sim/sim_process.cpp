#include "sim_process.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* CommandPrefix = "qtr512-sim: < ";

}  // namespace

SimulatorProcess::SimulatorProcess(const std::string& executable, const std::vector<std::string>& arguments,
                                   const std::string& memoryFile)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qtr512-sim-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    link_ = folder_ + "/qtr512";
    logFile_ = folder_ + "/commands.log";

    std::vector<std::string> argv{executable, "--link", link_, "--verbose"};
    if (!memoryFile.empty()) {
        argv.push_back("--memory");
        argv.push_back(memoryFile);
    }
    argv.insert(argv.end(), arguments.begin(), arguments.end());

    int output[2];
    if (pipe(output) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        dup2(output[1], STDOUT_FILENO);
        const int log = open(logFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (log >= 0) dup2(log, STDERR_FILENO);
        close(output[0]);
        std::vector<char*> pointers;
        for (std::string& argument : argv) pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        execv(executable.c_str(), pointers.data());
        _exit(127);
    }
    close(output[1]);
    char c = 0;
    while (read(output[0], &c, 1) == 1 && c != '\n') device_ += c;
    close(output[0]);
    if (device_.empty()) {
        Stop();
        throw std::runtime_error("qtr512-sim did not start: " + executable);
    }
    setenv("TRAMELO_SERIAL_PORTS", link_.c_str(), 1);
}

SimulatorProcess::~SimulatorProcess()
{
    Stop();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void SimulatorProcess::Stop()
{
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

std::string SimulatorProcess::Log() const
{
    std::ifstream file(logFile_);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> SimulatorProcess::Commands() const
{
    std::vector<std::string> commands;
    std::istringstream log(Log());
    std::string line;
    while (std::getline(log, line)) {
        if (line.rfind(CommandPrefix, 0) == 0) commands.push_back(line.substr(std::string(CommandPrefix).size()));
    }
    return commands;
}
