/*
 * Measures start-up time and ends the program once the frame is visible.
 */
#include "composer/gui/startup_report.h"

#include <wx/frame.h>
#include <wx/utils.h>
#include <cstdio>

namespace tramelo {

namespace {

double Milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

bool StartupReportWanted()
{
    // Only the variable's presence counts: even "0" turns the report on.
    return wxGetEnv("TRAMELO_EXIT_WHEN_SHOWN", nullptr);
}

void ReportWhenShown(wxFrame* frame, const StartupTimes& times)
{
    frame->Bind(wxEVT_IDLE, [frame, times, reported = false](wxIdleEvent& event) mutable {
        if (reported)
            return;
        // Idle comes before the window manager has mapped the frame; wait for it.
        if (!frame->IsShownOnScreen()) {
            // Without this, no further idle event might come until some other event arrives.
            event.RequestMore();
            return;
        }
        // Paints what is pending, so the time includes it.
        frame->Update();
        const auto shown = std::chrono::steady_clock::now() - times.started;
        std::printf("startup_ms=%.1f\ntitle=%s\n", Milliseconds(shown),
                    frame->GetTitle().utf8_str().data());
        std::fflush(stdout);
        reported = true;
        // A frame's destruction is deferred, so idle events can still arrive; `reported` stops a
        // second report.
        frame->Destroy();
    });
}

}  // namespace tramelo
