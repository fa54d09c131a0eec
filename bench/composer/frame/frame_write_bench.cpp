// Writes a program into the simulated controller paced at the real line speed (9600 8E1)
// twice: once over the bare link, as the command line does, and once from the real main frame,
// where the write runs on a worker under the progress window. Prints both times, the time per
// line of each, and the longest stall of the frame's event loop during its write (a 5 ms
// timer that should keep firing; goal: under 50 ms).
//
//   xvfb-run -a tramelo_frame_write_bench [NEC_CODES] [--simulator PATH]

#include "bench/support/gui/stall_meter.h"
#include "composer/gui/main_window.h"
#include "suite/gui/progress_window.h"
#include "tools/composer/qtr512-sim/sim_process.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>

using namespace tramelo;
using tramelo::sim::SimulatorProcess;

namespace {

using Clock = std::chrono::steady_clock;

// Runs one controller operation; false (its error printed) when it failed.
template <typename Operation>
bool Succeeds(Operation operation)
{
    try {
        operation();
        return true;
    } catch (const std::exception& error) {
        std::printf("error: %s\n", error.what());
        return false;
    }
}

std::string Hex(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// A program in file form of the typical program's make-up, scaled by its NEC codes.
ProgramLines BenchProgram(int necCodes)
{
    ProgramLines lines;
    const int buttons = std::max(1, necCodes / 4);
    for (int n = 1; n <= buttons; ++n)
        lines.push_back("B" + std::to_string(n) + " " + std::to_string(n % 2) + " " +
                        std::to_string(n) + " " + std::to_string(n + 50));
    for (int n = 1; n <= necCodes / 2; ++n)
        lines.push_back("M" + std::to_string(n) + " N" + std::to_string(n) + " D100 S1");
    for (int n = 1; n <= necCodes; ++n) {
        const unsigned command = static_cast<unsigned>(n) & 0xFF;
        lines.push_back("N" + std::to_string(n) + " " +
                        Hex(0x20DF0000u | (command << 8) | (~command & 0xFF), 8) +
                        (n % 3 == 0 ? " R " : " N ") + std::to_string(n % 4 + 1));
    }
    for (int n = 1; n <= std::max(1, necCodes / 7); ++n) {
        std::string code;
        for (int i = 0; i < 512; ++i)
            code += Hex(static_cast<unsigned>((i * 37 + n * 11) % 0xFF), 2);
        lines.push_back("C" + std::to_string(n) + " " + code);
    }
    for (int n = 1; n <= std::max(1, necCodes / 4); ++n)
        lines.push_back("S" + std::to_string(n) + " PWR ON " + std::to_string(n));
    lines.push_back("V1 9600");
    lines.push_back("V2 19200 2");
    for (int n = 1; n <= necCodes / 2; ++n)
        lines.push_back("A" + std::to_string(n) + " " +
                        Hex(0x00FF0000u + unsigned(n) * 0x0101u, 8));
    for (const char* parameter :
         {"R HABILITADO N", "R INSTALACION Casa", "R SECTOR Salon", "R SSID Red de casa",
          "R WPA2 clave", "R PORT 9835", "R DHCP N", "R IP 192.168.1.50", "R MASK 255.255.255.0",
          "R GATEWAY 192.168.1.1", "R DNS 192.168.1.1", "R PIN 1234"})
        lines.push_back(parameter);
    return lines;
}

// The offer to verify that follows a write is declined at once, and the write is timed until
// its progress window closes: the question after it is not the write's time. The progress
// window is let through.
class DeclineTheVerifyOffer : public wxModalDialogHook {
public:
    std::optional<Clock::time_point> writeEnded;

protected:
    int Enter(wxDialog* dialog) override
    {
        return dialog->GetName() == suite::ProgressWindowName ? wxID_NONE : wxID_NO;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog->GetName() == suite::ProgressWindowName)
            writeEnded = Clock::now();
    }
};

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

}  // namespace

class WriteBenchApp : public wxApp {
public:
    bool OnInit() override
    {
        int necCodes = 40;
        std::string simulatorPath = QTR512_SIM_EXECUTABLE;
        for (int i = 1; i < argc; ++i) {
            const wxString argument = argv[i];
            if (argument == "--simulator" && i + 1 < argc)
                simulatorPath = argv[++i].utf8_string();
            else
                necCodes = std::max(4, std::atoi(argument.utf8_str()));
        }
        simulator =
            std::make_unique<SimulatorProcess>(simulatorPath, std::vector<std::string>{"--pace"});
        declineVerify.Register();
        frame = new MainWindow(wxString());
        SetTopWindow(frame);
        frame->Show();
        program = BenchProgram(necCodes);
        CallAfter([this] { Run(); });
        return true;
    }

    int OnExit() override
    {
        declineVerify.Unregister();
        simulator.reset();
        return exitCode;
    }

private:
    void Run()
    {
        frame->Program().Load(program);
        const ProgramLines lines = frame->Program().Lines(true);

        // The bare link, on this thread, as tramelo-cli writes.
        suite::CancelToken cancel;
        suite::IgnoredProgress quiet;
        Controller direct;
        const auto directStart = Clock::now();
        const bool directOk = Succeeds([&] {
            if (!direct.WriteProgram(lines, cancel, quiet).Complete())
                throw std::runtime_error("lines left out");
        });
        const double directSeconds = Seconds(Clock::now() - directStart);

        // The frame: the window thread keeps turning while the worker writes.
        suite::bench::StallMeter stalls;
        // Once the progress window is up the write itself is under way.
        stalls.Watch([] {
            for (wxWindow* window : wxTopLevelWindows)
                if (window->GetName() == suite::ProgressWindowName && window->IsShown())
                    return true;
            return false;
        });
        const Clock::time_point frameStart = Clock::now();
        stalls.Start();
        wxCommandEvent write(wxEVT_MENU, MainWindow::WriteControllerId);
        frame->ProcessWindowEvent(write);
        stalls.Stop();
        const double frameSeconds =
            Seconds(declineVerify.writeEnded.value_or(Clock::now()) - frameStart);
        const wxString status = frame->GetStatusBar()->GetStatusText(0);

        std::printf("paced write of %zu program lines (9600 8E1, simulated QTR512)\n",
                    lines.size());
        std::printf("  bare link:  %7.2f s  %6.1f ms/line  %s\n", directSeconds,
                    1000 * directSeconds / double(lines.size()), directOk ? "ok" : "FAILED");
        std::printf("  from frame: %7.2f s  %6.1f ms/line  %s\n", frameSeconds,
                    1000 * frameSeconds / double(lines.size()), status.utf8_str().data());
        std::printf("  frame against bare link: %+.1f %%\n",
                    100.0 * (frameSeconds - directSeconds) / directSeconds);
        std::printf(
            "  event loop while the progress window showed the write: longest stall %.1f ms (goal "
            "< 50 ms)\n",
            1000 * Seconds(stalls.LongestWatchedGap()));
        std::printf(
            "  event loop over the whole command (%ld timer ticks): longest stall %.1f ms, "
            "%.2f s in (it includes checking the lists and opening the progress window)\n",
            stalls.Ticks(), 1000 * Seconds(stalls.LongestGap()), Seconds(stalls.LongestGapStart()));
        std::fflush(stdout);
        exitCode = directOk && status.StartsWith("Programa grabado") ? 0 : 1;
        frame->Destroy();
        ExitMainLoop();
    }

    DeclineTheVerifyOffer declineVerify;
    std::unique_ptr<SimulatorProcess> simulator;
    MainWindow* frame = nullptr;
    ProgramLines program;
    int exitCode = 0;
};

wxIMPLEMENT_APP(WriteBenchApp);
