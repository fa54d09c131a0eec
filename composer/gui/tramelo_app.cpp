// Tramelo: composes the program of a QTR512 controller.

#include "composer/gui/command_line.h"
#include "composer/gui/main_window.h"
#include "composer/gui/message_style.h"
#include "composer/gui/startup_report.h"
#include "suite/gui/messages.h"

#include <wx/app.h>
#include <iostream>

namespace tramelo {

namespace {
// Taken as the process starts, before wxWidgets and the toolkit are set up.
const StartupTimes startup;
}  // namespace

class TrameloApp : public wxApp {
public:
    bool OnInit() override
    {
        suite::SetMessageStyle(tramelo::TrameloMessageStyle());
        wxArrayString arguments = argv.GetArguments();
        arguments.RemoveAt(0);  // the program's own name
        auto* frame = new MainWindow(CommandLineProgramFile(arguments));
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

}  // namespace tramelo

wxIMPLEMENT_APP_NO_MAIN(tramelo::TrameloApp);

int main(int argc, char** argv)
{
    // --version and --help are answered before the toolkit starts: they need no display.
    if (const auto answer = tramelo::CommandLineAnswer({argv + 1, argv + argc})) {
        std::cout << *answer;
        return 0;
    }
    return wxEntry(argc, argv);
}
