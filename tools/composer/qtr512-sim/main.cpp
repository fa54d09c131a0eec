// qtr512-sim: answers on a pseudo-terminal as a QTR512 controller does. See --help.

#include "tools/composer/qtr512-sim/sim_controller.h"
#include "tools/composer/qtr512-sim/sim_line.h"
#include "tools/composer/qtr512-sim/sim_memory.h"
#include "tools/composer/qtr512-sim/sim_options.h"

#include <csignal>
#include <cstring>

namespace tramelo::sim {
namespace {

// Set by the signal handler and polled by the controller's loops; a volatile sig_atomic_t is a
// type that a handler may store to portably.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int)
{
    stopRequested = 1;
}

int Run(int argc, char** argv)
{
    SimOptions options = ParseSimOptions(argc, argv);

    struct sigaction stop {};
    stop.sa_handler = RequestStop;
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGTERM, &stop, nullptr);
    sigaction(SIGHUP, &stop, nullptr);
    // A write to a pipe that nobody reads then fails with an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    SimMemory memory(options.memoryPath);
    SimLine line(options.pace, options.linkPath);
    line.Open();
    // The controller keeps references to all three, so they are built before it and outlive it; on
    // return the line's destructor also removes the link.
    SimController controller(options, line, memory);
    controller.Run(stopRequested);
    return 0;
}

}  // namespace
}  // namespace tramelo::sim

int main(int argc, char** argv)
{
    return tramelo::sim::Run(argc, argv);
}
