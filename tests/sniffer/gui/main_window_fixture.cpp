/*
 * Gives each test a shown main window and drives it from inside: commands arrive as menu events,
 * and results are read back from the status bar and the log. StartListening fills in the settings,
 * sends Start and leaves it to WaitFor to pass engine output to the window until the status bar
 * changes. The window has to stay alive for as long as any of these steps use it.
 */
#include "tests/sniffer/gui/main_window_fixture.h"

#include "suite/gui/messages.h"
#include "tests/support/ui_steps.h"

#include <wx/menu.h>
#include <wx/statusbr.h>

#include <sstream>

namespace vantel {

MainWindowTest::MainWindowTest() : window(new MainWindow)
{
    suite::SetMessageStyle({suite::EnglishMessageLanguage()});  // as Vantel sets it at start
    window->Show();
    YieldToUi();
}

MainWindowTest::~MainWindowTest()
{
    // Destroy() only schedules a top-level window for deletion, so the event loop must run once
    // more before the next test.
    window->Destroy();
    YieldToUi();
}

bool MainWindowTest::WaitFor(const std::function<bool()>& done, int milliseconds)
{
    // The window's own timer takes the engine's output too; taking it at every step only
    // saves the wait for its next tick.
    return WaitUntil(
        [&] {
            // Taken before the check, so the condition sees the newest output.
            window->ShowEngineOutput();
            return done();
        },
        milliseconds);
}

void MainWindowTest::StartListening(SnifferProtocol protocol, int port)
{
    window->Settings().protocol = protocol;
    window->Settings().port = port;
    window->Settings().interfaceAddress = "127.0.0.1";
    Command(MainWindow::StartId);
    // A fatal assertion returns from this function only; the calling test goes on after it.
    ASSERT_TRUE(WaitFor([&] { return StatusText(0).Contains("Listening"); })) << StatusText(0);
}

std::vector<std::string> MainWindowTest::LogLines() const
{
    std::vector<std::string> lines;
    std::istringstream stream(window->Log().LogText());
    std::string line;
    // getline drops the newline, so empty log lines stay as "" entries while a final newline adds
    // none.
    while (std::getline(stream, line))
        lines.push_back(MaskTimestamp(line));
    return lines;
}

void MainWindowTest::Command(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
    YieldToUi();
}

wxMenu* MainWindowTest::MenuNamed(const wxString& title) const
{
    wxMenuBar* bar = window->GetMenuBar();
    return bar->GetMenu(bar->FindMenu(title));
}

wxString MainWindowTest::StatusText(int field) const
{
    return window->GetStatusBar()->GetStatusText(field);
}

}  // namespace vantel
