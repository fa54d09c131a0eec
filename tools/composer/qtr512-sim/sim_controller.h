#pragma once
// The simulated QTR512's command interpreter: reads commands from the line, answers them from
// its memory and misbehaves where the options ask it to.

#include "tools/composer/qtr512-sim/sim_line.h"
#include "tools/composer/qtr512-sim/sim_memory.h"
#include "tools/composer/qtr512-sim/sim_options.h"

#include <csignal>
#include <string>

namespace tramelo::sim {

class SimController {
public:
    SimController(SimOptions& options, SimLine& line, SimMemory& memory);
    /// Serves commands until `stop` becomes non-zero.
    void Run(const volatile std::sig_atomic_t& stop);

private:
    void Handle(const std::string& command);
    bool Fires(std::vector<std::string>& patterns, const std::string& command);
    bool FiresAt(long& position, long count);
    void Reply(const std::string& text);
    void Echo(const std::string& command);
    void Progress(int milliseconds);
    void SendSlot(const std::string& name);
    void ReceiveSlot(const std::string& name);
    void LearnCode(char letter, const std::string& number);
    void Flood(const std::string& unit);

    SimOptions& options_;
    SimLine& line_;
    SimMemory& memory_;
    unsigned learnt_ = 0;
    const volatile std::sig_atomic_t* stop_ = nullptr;
};

}  // namespace tramelo::sim
