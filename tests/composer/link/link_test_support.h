#pragma once
// What the controller link tests share: a simulator started per test and a user interface
// that records what the user would have seen.

#include <memory>
#include <string>
#include <vector>

#include "composer/link/controller.h"
#include "composer/link/controller_ui.h"
#include "tools/composer/qtr512-sim/sim_process.h"

namespace tramelo {

using sim::SimulatorProcess;

class RecordingUi : public ControllerUi {
public:
    std::vector<std::string> errors;
    std::vector<std::string> notices;  // every busy text shown, in order
    int openNotices = 0;
    int errorsShownUnderNotice = 0;

    void ShowError(const std::string& text) override
    {
        errors.push_back(text);
        if (openNotices > 0)
            ++errorsShownUnderNotice;
    }
    std::unique_ptr<BusyNotice> ShowBusy(const std::string& text) override
    {
        notices.push_back(text);
        return std::make_unique<Notice>(openNotices);
    }

private:
    class Notice : public BusyNotice {
    public:
        explicit Notice(int& open) : open_(open) { ++open_; }
        ~Notice() override { --open_; }

    private:
        int& open_;
    };
};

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
