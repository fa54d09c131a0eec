#pragma once
// What the controller link tests share: a simulator started per test, a progress sink that
// records what the user would have read, and the failure an operation throws.

#include "composer/link/controller.h"
#include "composer/link/controller_error.h"
#include "suite/progress.h"
#include "tools/composer/qtr512-sim/sim_process.h"

#include <memory>
#include <string>
#include <vector>

namespace tramelo {

using sim::SimulatorProcess;

class RecordingProgress : public suite::ProgressSink {
public:
    std::vector<suite::Progress> reports;
    void Report(const suite::Progress& progress) override { reports.push_back(progress); }

    /// The texts the user read, in order, each once until another came.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const suite::Progress& report : reports)
            if (texts.empty() || texts.back() != report.text)
                texts.push_back(report.text);
        return texts;
    }
    /// Whether any text read `text` or ended with it as its second line.
    long CountShowing(const std::string& step) const
    {
        long count = 0;
        for (const std::string& text : Texts())
            count += text == step || (text.size() > step.size() &&
                                      text.compare(text.size() - step.size() - 1, std::string::npos,
                                                   "\n" + step) == 0);
        return count;
    }
};

/// The user's text of the ControllerError that `operation` throws; "<no error>" when it throws
/// none.
template <typename Operation>
std::string FailureOf(Operation operation)
{
    try {
        operation();
    } catch (const ControllerError& error) {
        return error.what();
    }
    return "<no error>";
}

inline std::unique_ptr<SimulatorProcess> StartSimulator(std::vector<std::string> arguments = {},
                                                        const std::string& memoryFile = {})
{
    // Quick erase and learning keep the tests short; the protocol is the same.
    arguments.insert(arguments.begin(), {"--erase-ms", "100", "--learn-ms", "200"});
    return std::make_unique<SimulatorProcess>(QTR512_SIM_EXECUTABLE, arguments, memoryFile);
}

// The controller's own time-outs, with the working one shortened so that a silent controller
// costs a test 1.5 s instead of 10 s.
inline LinkTimeouts TestTimeouts()
{
    return LinkTimeouts{100, 1500, 100};
}

inline std::string Repeat(const std::string& text, std::size_t times)
{
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

// A raw code of 512 bytes in upper-case hexadecimal whose first byte is not 0xFF.
inline std::string RawCode(unsigned seed)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string code;
    for (unsigned i = 0; i < 512; ++i) {
        const unsigned byte = (i * 13 + seed * 29 + (i == 0 ? 0 : i % 7)) % 0xFF;
        code += digits[byte >> 4];
        code += digits[byte & 0xF];
    }
    return code;
}

}  // namespace tramelo
