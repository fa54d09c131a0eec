#pragma once
// Start-up figures for the start-up benchmark. When the environment variable
// TRAMELO_EXIT_WHEN_SHOWN is set, Tramelo prints how long it took from entering main to its
// frame being on screen together with the frame's title on standard output, then closes
// without asking anything. (The controller search runs on a worker and does not count.)

#include <chrono>

class wxFrame;

namespace tramelo {

struct StartupTimes {
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

bool StartupReportWanted();

/// Reports at the first moment the frame is on screen, then destroys it.
void ReportWhenShown(wxFrame* frame, const StartupTimes& times);

}  // namespace tramelo
