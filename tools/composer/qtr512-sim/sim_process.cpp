/*
 * Runs the simulator as a child process and exposes what it logged. The constructor returns only
 * after the child's first output line has named its pseudo-terminal. Log rereads the log file on
 * each call and Commands filters that text, so both still work after Stop.
 */
#include "tools/composer/qtr512-sim/sim_process.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tramelo::sim {

namespace {

constexpr const char* CommandPrefix = "qtr512-sim: < ";

}  // namespace

SimulatorProcess::SimulatorProcess(const std::string& executable,
                                   const std::vector<std::string>& arguments,
                                   const std::string& memoryFile)
{
    link_ = (folder_ / "qtr512").string();
    logFile_ = (folder_ / "commands.log").string();

    std::vector<std::string> argv{executable, "--link", link_, "--verbose"};
    if (!memoryFile.empty()) {
        argv.push_back("--memory");
        argv.push_back(memoryFile);
    }
    argv.insert(argv.end(), arguments.begin(), arguments.end());

    suite::test::ChildOptions options;
    options.errorFile = logFile_;
    child_ = std::make_unique<suite::test::ChildProcess>(argv, options);
    // The first line on standard output is the pseudo-terminal, once it is ready.
    if (child_->WaitForOutput("\n"))
        device_ = child_->Output().substr(0, child_->Output().find('\n'));
    // A destructor does not run when its constructor throws, so the child has to be stopped here.
    if (device_.empty()) {
        Stop();
        throw std::runtime_error("qtr512-sim did not start: " + executable);
    }
    // Set once the simulator is ready; the variable is process-wide and replaces an earlier value.
    setenv("TRAMELO_SERIAL_PORTS", link_.c_str(), 1);
}

SimulatorProcess::~SimulatorProcess()
{
    Stop();
}

void SimulatorProcess::Stop()
{
    // Lets the destructor follow an explicit Stop without signalling twice.
    if (!child_)
        return;
    child_->Signal(SIGTERM);
    child_.reset();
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
        // Searching backwards from position 0 can only match at the start of the line, so other
        // log lines are skipped.
        if (line.rfind(CommandPrefix, 0) == 0)
            commands.push_back(line.substr(std::string(CommandPrefix).size()));
    }
    return commands;
}

}  // namespace tramelo::sim
