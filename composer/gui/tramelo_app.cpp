// Tramelo: composes the program of a QTR512 controller.

#include "command_line.h"
#include "controller_link.h"
#include "main_frame.h"
#include "startup_report.h"

#include <wx/app.h>

namespace {
// Taken as the process starts, before wxWidgets and the toolkit are set up.
const StartupTimes startup;
}  // namespace

class MyApp : public wxApp {
public:
    bool OnInit() override
    {
        StartupTimes times = startup;
        // One search at start-up; a controller that is missing or busy is no obstacle here.
        const auto searchStart = std::chrono::steady_clock::now();
        try {
            ControllerLink link("");
        } catch (...) {
        }
        times.search = std::chrono::steady_clock::now() - searchStart;

        wxArrayString arguments = argv.GetArguments();
        arguments.RemoveAt(0);  // the program's own name
        auto* frame = new MyFrame(CommandLineProgramFile(arguments));
        SetTopWindow(frame);
        frame->Show();
        if (StartupReportWanted())
            ReportWhenShown(frame, times);
        return true;
    }
};

wxIMPLEMENT_APP(MyApp);
