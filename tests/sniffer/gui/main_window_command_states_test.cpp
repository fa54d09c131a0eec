// The menus, the pop-up menu and the tool bar follow the window as it changes, and no single key
// or click empties the log behind the user's back: shortcuts act without a menu opened first,
// keys typed into the filter field stay there, the tool bar never offers what its menu item
// refuses, and OK in the configuration dialog restarts nothing unless the user agrees.

#include "sniffer/gui/dialogs/configuration_dialog.h"
#include "sniffer/gui/log_pane.h"
#include "suite/gui/message_window.h"
#include "tests/sniffer/engine/loopback.h"
#include "tests/sniffer/gui/main_window_fixture.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/ui_steps.h"

#include <wx/fdrepdlg.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

namespace vantel {

namespace {

const char LogFixtureText[] = "first line\nhello from 10.0.0.7\nthird line\n";
const std::vector<std::size_t> LogEvents = {11, 31, 42};  // a line each

class CommandStatesTest : public MainWindowTest {
protected:
    /// Puts the keyboard focus into the log with a real click on its first line.
    void ClickIntoTheLog()
    {
        window->Raise();
        LogView& log = window->Log();
        wxUIActionSimulator pointer;
        pointer.MouseMove(log.ClientToScreen(log.PointOfPosition(0) + wxPoint(2, 2)));
        pointer.MouseClick();
        YieldToUi();
        ASSERT_TRUE(WaitUntil([&] { return HasFocus(&log); }));
    }
    bool MenuItemEnabled(int id) const { return window->GetMenuBar()->IsEnabled(id); }
    bool ToolEnabled(int id) const { return window->GetToolBar()->GetToolEnabled(id); }
    /// Every item of the tool bar shows what its item of the File, Search or Edit menu shows.
    void ExpectToolsAsTheirMenuItems()
    {
        for (int id : {MainWindow::ConfigureId, MainWindow::StartId, MainWindow::StopId,
                       MainWindow::ClearAllId, MainWindow::FindId})
            EXPECT_EQ(ToolEnabled(id), MenuItemEnabled(id)) << "tool " << id;
    }
};

TEST_F(CommandStatesTest, ShortcutsActWithoutAMenuOpenedFirst)
{
    window->LogArea().AppendBatch(LogFixtureText, LogEvents, 0);
    ClickIntoTheLog();

    // Ctrl+F opens the find dialog.
    wxUIActionSimulator keys;
    keys.Char('f', wxMOD_CONTROL);
    EXPECT_TRUE(WaitUntil([&] { return window->FindDialog() != nullptr; })) << "Ctrl+F did nothing";
    if (window->FindDialog() != nullptr)
        window->FindDialog()->Close();
    YieldToUi();
    ClickIntoTheLog();

    // Del takes the selection out.
    window->Log().SetSelection(0, 11);
    keys.Char(WXK_DELETE);
    EXPECT_TRUE(WaitUntil([&] { return window->Log().LogText().rfind("hello", 0) == 0; }))
        << window->Log().LogText();

    // Ctrl+X too, and the clipboard has it.
    window->Log().SetSelection(0, 6);
    keys.Char('x', wxMOD_CONTROL);
    EXPECT_TRUE(WaitUntil([&] { return window->Log().LogText().rfind("from", 0) == 0; }))
        << window->Log().LogText();
}

TEST_F(CommandStatesTest, ItemsFollowTheSelectionTheLogAndTheFilterBothWays)
{
    window->Settings().saveCaptures = true;
    window->LogArea().AppendBatch(LogFixtureText, LogEvents, 0);
    window->Log().SetSelection(0, 5);
    ASSERT_TRUE(WaitFor([&] { return MenuItemEnabled(MainWindow::CopyId); }));
    for (int id : {MainWindow::CutId, MainWindow::DeleteId, MainWindow::SelectAllId,
                   MainWindow::ClearAllId, MainWindow::FindId, MainWindow::SaveToFileId,
                   MainWindow::PrintId, MainWindow::OrganizeCapturesId, MainWindow::WhoisId})
        EXPECT_TRUE(MenuItemEnabled(id)) << id;
    EXPECT_TRUE(window->PopupMenuOfLog().IsEnabled(MainWindow::WhoisId));
    ExpectToolsAsTheirMenuItems();

    // A filter: Cut and Delete wait until it is cleared.
    TypeInto(&window->FilterField(), "hello");
    ASSERT_TRUE(WaitFor([&] { return !window->LogArea().IsScanning(); }));
    window->ShownLog().SetSelection(0, 5);
    ASSERT_TRUE(WaitFor([&] { return MenuItemEnabled(MainWindow::CopyId); }));
    EXPECT_FALSE(MenuItemEnabled(MainWindow::CutId));
    EXPECT_FALSE(MenuItemEnabled(MainWindow::DeleteId));
    TypeInto(&window->FilterField(), "");

    // Emptied, with no selection and captures off: what needs them goes grey again.
    Command(MainWindow::ClearAllId);
    window->Settings().saveCaptures = false;
    ASSERT_TRUE(WaitFor([&] { return window->Log().LogLineCount() <= 1; }));
    ASSERT_TRUE(WaitFor([&] { return !MenuItemEnabled(MainWindow::CopyId); }));
    for (int id : {MainWindow::CutId, MainWindow::DeleteId, MainWindow::SelectAllId,
                   MainWindow::ClearAllId, MainWindow::FindId, MainWindow::SaveToFileId,
                   MainWindow::PrintId, MainWindow::OrganizeCapturesId})
        EXPECT_FALSE(MenuItemEnabled(id)) << id;
    EXPECT_FALSE(window->PopupMenuOfLog().IsEnabled(MainWindow::WhoisId));
    EXPECT_TRUE(MenuItemEnabled(MainWindow::WhoisId)) << "WhoIs asks for its own target";
    ExpectToolsAsTheirMenuItems();
}

TEST_F(CommandStatesTest, KeysTypedIntoTheFilterStayInTheFilter)
{
    window->LogArea().AppendBatch(LogFixtureText, LogEvents, 0);
    // The Edit menu was opened once, as a user looking around would have.
    wxMenuBar* bar = window->GetMenuBar();
    wxMenuEvent opened(wxEVT_MENU_OPEN, 0, bar->GetMenu(bar->FindMenu("Edit")));
    window->ProcessWindowEvent(opened);
    window->Log().SetSelection(0, 5);
    YieldToUi();

    TypeInto(&window->FilterField(), "zzz");
    ASSERT_TRUE(HasFocus(&window->FilterField()));
    wxUIActionSimulator keys;
    keys.Char('z', wxMOD_CONTROL);
    YieldToUi();
    ASSERT_TRUE(WaitFor([&] { return !window->LogArea().IsScanning(); }));
    EXPECT_EQ(window->Log().LogText(), LogFixtureText) << "Ctrl+Z in the filter field took the log";

    // The field's own select, cut and paste; the log keeps its lines and its selection.
    keys.Char('a', wxMOD_CONTROL);
    keys.Char('x', wxMOD_CONTROL);
    EXPECT_TRUE(WaitUntil([&] { return window->FilterField().IsEmpty(); }))
        << window->FilterField().GetValue();
    keys.Char('v', wxMOD_CONTROL);
    EXPECT_TRUE(WaitUntil([&] { return window->FilterField().GetValue() == "zzz"; }))
        << window->FilterField().GetValue();
    keys.Char(WXK_HOME);
    keys.Char(WXK_DELETE);
    EXPECT_TRUE(WaitUntil([&] { return window->FilterField().GetValue() == "zz"; }))
        << window->FilterField().GetValue();
    EXPECT_EQ(window->Log().LogText(), LogFixtureText);
    EXPECT_EQ(window->Log().SelectedLogText(), "first");
    EXPECT_FALSE(MenuItemEnabled(MainWindow::ClearAllId) &&
                 bar->FindItem(MainWindow::ClearAllId)->GetItemLabel().Contains("Ctrl+Z"))
        << "Clear All answers Ctrl+Z";
}

// A disabled tool takes no click: Start cannot restart (and clear the log) while listening.
TEST_F(CommandStatesTest, TheToolBarOffersWhatTheMenuOffersWhileListening)
{
    ExpectToolsAsTheirMenuItems();
    EXPECT_FALSE(ToolEnabled(MainWindow::StopId)) << "Stop looks active while stopped";

    StartListening(SnifferProtocol::UDP, 0);
    ASSERT_TRUE(WaitFor([&] { return !MenuItemEnabled(MainWindow::StartId); }));
    ExpectToolsAsTheirMenuItems();
    EXPECT_FALSE(ToolEnabled(MainWindow::StartId));
    EXPECT_TRUE(ToolEnabled(MainWindow::StopId));

    Command(MainWindow::StopId);
    ASSERT_TRUE(WaitFor([&] { return MenuItemEnabled(MainWindow::StartId); }));
    ExpectToolsAsTheirMenuItems();
    EXPECT_FALSE(ToolEnabled(MainWindow::StopId));
}

// The configuration dialog, answered with OK after `change` edited it.
class ConfigureTest : public CommandStatesTest {
protected:
    void ConfigureWith(const std::function<void(wxDialog&)>& change, int restartAnswer)
    {
        boxes.Clear();
        boxes.SetResponder([=](wxDialog& dialog) -> int {
            if (dynamic_cast<ConfigurationDialog*>(&dialog) == nullptr)
                return restartAnswer;
            change(dialog);
            PressButton(FindButton(&dialog, "OK"));
            return dialog.GetReturnCode();
        });
        Command(MainWindow::ConfigureId);
    }
    /// Lets the engine's thread do whatever it was asked.
    void Settle()
    {
        for (int i = 0; i < 5; ++i)
            WaitFor([] { return false; }, 40);
    }

    TemporaryFolder userData;
    suite::test::ScopedEnvironment dataHome{"XDG_DATA_HOME", userData.Text()};
};

TEST_F(ConfigureTest, OkWithNothingChangedKeepsListeningAndTheLog)
{
    StartListening(SnifferProtocol::UDP, 0);
    const wxString listening = StatusText(0);
    window->LogArea().AppendBatch(LogFixtureText, LogEvents, 0);
    ConfigureWith([](wxDialog&) {}, wxID_YES);
    Settle();
    EXPECT_EQ(boxes.Dialogs().size(), 1u) << "nothing to ask";
    EXPECT_EQ(window->Log().LogText(), LogFixtureText);
    EXPECT_EQ(StatusText(0), listening);
}

TEST_F(ConfigureTest, AChangeWhileListeningAsksAndARestartKeepsTheLog)
{
    const std::uint16_t first = FreeUdpPort();
    StartListening(SnifferProtocol::UDP, first);
    window->LogArea().AppendBatch(LogFixtureText, LogEvents, 0);
    const std::uint16_t second = FreeUdpPort();
    const auto newPort = [second](wxDialog& dialog) {
        dynamic_cast<wxTextCtrl*>(dialog.FindWindow("port"))
            ->ChangeValue(wxString::Format("%u", second));
    };

    ConfigureWith(newPort, wxID_NO);
    Settle();
    ASSERT_EQ(boxes.Dialogs().size(), 2u);
    EXPECT_EQ(boxes.Dialogs()[1].message,
              "Restart listening with the new settings? The log is kept.");
    EXPECT_EQ(boxes.Dialogs()[1].buttonSet, suite::MessageButtons::YesNo);
    EXPECT_EQ(StatusText(0), wxString::Format("UDP Listening on Port %u", first))
        << "No keeps the listener";
    EXPECT_EQ(window->Log().LogText(), LogFixtureText);

    ConfigureWith(newPort, wxID_YES);
    ASSERT_TRUE(WaitFor([&] {
        return StatusText(0) == wxString::Format("UDP Listening on Port %u", second);
    })) << StatusText(0);
    EXPECT_EQ(window->Log().LogText(), LogFixtureText) << "the restart kept the log";

    Socket client = UdpSocket();
    SendDatagram(client, second, "after the restart");
    ASSERT_TRUE(WaitFor([&] { return StatusText(2) == "1 Hits from 1 IPs"; })) << StatusText(2);
    EXPECT_EQ(window->Log().LogText().rfind(LogFixtureText, 0), 0u);
}

}  // namespace

}  // namespace vantel
