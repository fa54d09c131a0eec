#pragma once
// A running qtr512-sim, started by a test or a benchmark: its pseudo-terminal is reached
// through a stable link in a private folder, its commands are logged to a file there, and
// TRAMELO_SERIAL_PORTS points at it while the object lives.

#include "tests/support/child_process.h"
#include "tests/support/temporary_folder.h"

#include <memory>
#include <string>
#include <vector>

namespace tramelo::sim {

class SimulatorProcess {
public:
    /// Starts `executable` with `arguments` plus --link and --verbose; waits for its path.
    SimulatorProcess(const std::string& executable, const std::vector<std::string>& arguments,
                     const std::string& memoryFile = {});
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    /// The stable link to the pseudo-terminal (follows a hang-up).
    const std::string& Port() const { return link_; }
    /// The pseudo-terminal the simulator printed first.
    const std::string& Device() const { return device_; }
    /// Commands the simulator received so far, in order.
    std::vector<std::string> Commands() const;
    /// Everything the simulator logged so far.
    std::string Log() const;
    /// Stops the simulator (it saves its memory first).
    void Stop();

private:
    suite::test::TemporaryFolder folder_;
    std::string link_;
    std::string device_;
    std::string logFile_;
    std::unique_ptr<suite::test::ChildProcess> child_;
};

}  // namespace tramelo::sim
