// Tramelo: composes the program of a QTR512 controller.

#include "command_line.h"
#include "main_frame.h"
#include "startup_report.h"

#include <wx/app.h>

namespace {
// Taken as the process starts, before wxWidgets and the toolkit are set up.
const StartupTimes startup;
}  // namespace

class TrameloApp : public wxApp {
public:
    bool OnInit() override
    {
        wxArrayString arguments = argv.GetArguments();
        arguments.RemoveAt(0);  // the program's own name
        auto* frame = new MainFrame(CommandLineProgramFile(arguments));
        SetTopWindow(frame);
        frame->Show();
        // One search at start-up, on a worker: the window is up at once, and a missing or
        // busy controller is no obstacle.
        frame->Controller().StartSearch();
        if (StartupReportWanted())
            ReportWhenShown(frame, startup);
        return true;
    }
};

wxIMPLEMENT_APP(TrameloApp);
