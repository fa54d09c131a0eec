/*
 * Exercises the WhoIs window against servers on the local machine, so that no outside service is
 * needed. Open makes the window with a test port and a five second time-out; a test then fills in
 * the target and service fields, presses Lookup and waits for the answer. The look-up runs beside
 * the user interface, so tests check IsLookingUp right after the press and read the status bar and
 * result after the wait. Refused input is reported in a message box, which the recorder catches,
 * and a failed query in the status bar.
 */
#include "sniffer/gui/dialogs/whois_window.h"
#include "tests/sniffer/dialogs/dialog_test_steps.h"
#include "tests/support/local_whois_server.h"
#include "tests/support/modal_dialog_recorder.h"
#include "tests/support/ui_steps.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <chrono>

namespace vantel {

namespace {

// The window is made by Open and not by the constructor, because the port is known only after a
// test has started its server or found a closed port.
class WhoisWindowTest : public ::testing::Test {
protected:
    void Open(unsigned short port)
    {
        WhoisOptions options;
        // Replaces the port for whichever server is chosen, so the service field needs to name
        // just a host.
        options.port = port;
        options.timeout = std::chrono::seconds(5);
        window = new WhoisWindow(frame.get(), options);
        window->Show();
        YieldToUi();
    }
    wxTextCtrl* Target() { return Named<wxTextCtrl>(window, "target"); }
    wxComboBox* Service() { return Named<wxComboBox>(window, "service"); }
    wxTextCtrl* Result() { return Named<wxTextCtrl>(window, "result"); }
    wxString Status() { return window->GetStatusBar()->GetStatusText(0); }
    // Returns without waiting, so a test can look at the window while the look-up is still
    // running.
    void PressLookup() { PressButton(FindButton(window, "Lookup")); }
    // The wait is bounded by the same five seconds as the look-up's time-out. The yield afterwards
    // lets updates still in the event queue reach the controls.
    void WaitForTheAnswer()
    {
        ASSERT_TRUE(WaitUntil([this] { return !window->IsLookingUp(); }, 5000));
        YieldToUi();
    }

    FrameGuard frame{ShowTestFrame(wxSize(300, 200))};
    ModalDialogRecorder boxes;
    WhoisWindow* window = nullptr;  // destroyed with the frame
};

}  // namespace

TEST_F(WhoisWindowTest, OpensWithThePresetsAndAsksForAServer)
{
    // 43 is the standard WhoIs port; no look-up is started here, so nothing is contacted.
    Open(43);
    EXPECT_EQ(window->GetTitle(), "Vantel WhoIs");
    // Adding or removing a preset means changing this number.
    EXPECT_EQ(Service()->GetCount(), 39u);
    EXPECT_EQ(Service()->GetValue(), Service()->GetString(0));
    EXPECT_TRUE(Service()->GetValue().StartsWith("Arin ("));
    EXPECT_EQ(Status(), "Select WhoIs Server");
}

TEST_F(WhoisWindowTest, LooksUpOnAWorkerAndShowsTheAnswerLines)
{
    LocalWhoisServer server(
        LocalWhoisServer::Behaviour::AnswerAndClose,
        "Domain Name: EXAMPLE.COM\r\nRegistrar URL: http://www.example.org\r\n");
    Open(server.Port());
    // The blanks around both entries are deliberate: they must be missing from the query sent, and
    // both fields must show the trimmed text afterwards.
    Target()->ChangeValue("  example.com ");
    Service()->SetValue(" 127.0.0.1 ");  // a bare host, typed
    PressLookup();
    EXPECT_TRUE(window->IsLookingUp()) << "the window does not wait for the server";
    WaitForTheAnswer();

    // The query is the bare target followed by CR LF, which ends a request in the WhoIs protocol.
    EXPECT_EQ(server.Received(), "example.com\r\n");
    // Each CR LF becomes one line break, and the last one is dropped, so no empty line follows the
    // text.
    EXPECT_EQ(Result()->GetValue(),
              "Domain Name: EXAMPLE.COM\nRegistrar URL: http://www.example.org");
    EXPECT_EQ(Status(), "Finished");
    EXPECT_EQ(Target()->GetValue(), "example.com");
    EXPECT_EQ(Service()->GetValue(), "127.0.0.1");
    EXPECT_TRUE(boxes.Dialogs().empty());
}

// Input is checked before anything is sent. Each bad entry gives one message box and puts the
// focus on the field to be corrected.
TEST_F(WhoisWindowTest, RefusedLookupsSayWhyAndFocusTheField)
{
    Open(ClosedLoopbackPort());
    struct Case {
        const char* target;
        const char* service;
        const char* error;
        const char* focus;
    };
    // Blanks alone count as empty in both fields. The third row lacks the closing bracket: such
    // text is neither a name with its host in brackets nor accepted as a bare host.
    const Case cases[] = {
        {"", "Europe (whois.ripe.net)", "Enter IP or Domain Name.", "target"},
        {"   ", "Europe (whois.ripe.net)", "Enter IP or Domain Name.", "target"},
        {"example.com", "Europe (whois.ripe.net", "Select or enter WhoIs server.", "service"},
        {"example.com", "  ", "Select or enter WhoIs server.", "service"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        boxes.Clear();
        Target()->ChangeValue(c.target);
        Service()->SetValue(c.service);
        PressLookup();
        EXPECT_EQ(boxes.Messages(), std::vector<wxString>{c.error});
        EXPECT_FALSE(window->IsLookingUp()) << "nothing is sent";
        wxWindow* focus = wxWindow::FindFocus();
        // A combo box can keep the focus in an inner text control, so the parent's name is
        // accepted as well as the focused window's own.
        EXPECT_TRUE(focus &&
                    (focus->GetName() == c.focus || focus->GetParent()->GetName() == c.focus));
    }
    EXPECT_EQ(Target()->GetValue(), "example.com");
}

// Here the input is good and the connection fails, which is reported without a dialog.
TEST_F(WhoisWindowTest, AFailedQueryShowsItsReasonInTheStatusBar)
{
    const unsigned short closed = ClosedLoopbackPort();
    Open(closed);
    Target()->ChangeValue("192.0.2.1");
    // A label with the host in brackets: the part between them is what gets contacted, as the
    // expected message shows.
    Service()->SetValue("Local (127.0.0.1)");
    PressLookup();
    WaitForTheAnswer();
    EXPECT_EQ(Status(),
              wxString::Format("Cannot connect to 127.0.0.1 port %u: Connection refused", closed));
    EXPECT_EQ(Result()->GetValue(), "");
    EXPECT_TRUE(boxes.Dialogs().empty()) << "no box for a failed query";
}

// Covers both ways of ending a look-up early: opening the window for another target and pressing
// Exit.
TEST_F(WhoisWindowTest, OpeningForANewTargetOrExitEndsALookupAtOnce)
{
    // This server leaves the connection open, so without cancelling a look-up would last until the
    // time-out.
    LocalWhoisServer silent(LocalWhoisServer::Behaviour::NeverClose);
    Open(silent.Port());
    Target()->ChangeValue("example.com");
    Service()->SetValue("127.0.0.1");
    PressLookup();
    ASSERT_TRUE(window->IsLookingUp());

    const auto started = std::chrono::steady_clock::now();
    window->OpenFor("10.1.2.3");
    // Two seconds is well below the five second time-out, so waiting it out fails this check while
    // a slow machine still has room.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2))
        << "no wait for the time-out";
    EXPECT_FALSE(window->IsLookingUp());
    EXPECT_EQ(Target()->GetValue(), "10.1.2.3");
    EXPECT_EQ(Result()->GetValue(), "");
    EXPECT_TRUE(window->IsShown());

    // The service field still holds the local server, so the new target can be looked up without
    // entering it again.
    PressLookup();
    ASSERT_TRUE(window->IsLookingUp());
    // Exit must come while the status reads "Connected"; otherwise the check after reopening could
    // not show that this text was replaced.
    ASSERT_TRUE(WaitUntil([this] { return Status() == "Connected"; }, 5000)) << Status();
    PressButton(FindButton(window, "Exit"));
    EXPECT_FALSE(window->IsLookingUp());
    EXPECT_FALSE(window->IsShown()) << "hidden, kept for the next WhoIs";

    // Reopened, it does not claim the ended look-up is still connected.
    window->OpenFor("10.1.2.4");
    YieldToUi();
    EXPECT_EQ(Status(), "Lookup cancelled.");
}

TEST_F(WhoisWindowTest, ClickedWebLinksOpenAndCopyAllTakesTheWholeAnswer)
{
    // The full stop right after the web address belongs to the sentence, and the second line is a
    // link of a kind that must not be opened.
    LocalWhoisServer server(LocalWhoisServer::Behaviour::AnswerAndClose,
                            "see https://rdap.example.net/ip/1.\nfile:///etc/passwd\n");
    Open(server.Port());
    std::vector<wxString> opened;
    // Takes the place of the normal opening of a link, so the test records addresses and starts no
    // browser.
    window->SetLinkOpener([&opened](const wxString& address) { opened.push_back(address); });
    Target()->ChangeValue("1.2.3.4");
    Service()->SetValue("127.0.0.1");
    PressLookup();
    WaitForTheAnswer();

    const wxString answer = Result()->GetValue();
    // Builds the event a text control sends for a click on a link, covering the text from start up
    // to but not including the end position. A failed ASSERT leaves just this lambda.
    const auto click = [&](const wxString& link) {
        const long start = answer.Find(link);
        ASSERT_NE(start, wxNOT_FOUND);
        wxMouseEvent up(wxEVT_LEFT_UP);
        wxTextUrlEvent event(Result()->GetId(), up, start,
                             start + static_cast<long>(link.length()));
        event.SetEventObject(Result());
        Result()->ProcessWindowEvent(event);
    };
    click("https://rdap.example.net/ip/1.");
    click("file:///etc/passwd");
    // Both links were clicked and one was opened, without its final full stop: the window trims
    // the range it is given and passes over the file link.
    EXPECT_EQ(opened, std::vector<wxString>{"https://rdap.example.net/ip/1"});

    SendMenuCommand(window, WhoisWindow::CopyAllId);
    wxString copied;
    {
        // Holds the clipboard open until the end of this block, so it is released before the
        // checks that follow.
        wxClipboardLocker clipboard;
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data))
            copied = data.GetText();
    }
    EXPECT_EQ(copied, answer);
    EXPECT_FALSE(Result()->HasSelection()) << "the selection is removed again";
}

// One NUL used to leave the answer blank with "Finished" in the status bar; links are found by
// the window itself now, and a click with the real pointer opens them.
TEST_F(WhoisWindowTest, AnAnswerWithANulShowsItsTextAndAClickedLinkOpens)
{
    // The length 68 is given because the literal would otherwise end at the NUL after 24 bytes: 24
    // + 1 + 2 for the first line, 39 + 2 for the second.
    const std::string answer(
        "Domain Name: EXAMPLE.COM\0\r\nRegistrar URL: http://www.example.org/x\r\n", 68);
    LocalWhoisServer server(LocalWhoisServer::Behaviour::AnswerAndClose, answer);
    Open(server.Port());
    std::vector<wxString> opened;
    window->SetLinkOpener([&opened](const wxString& address) { opened.push_back(address); });
    Target()->ChangeValue("example.com");
    Service()->SetValue("127.0.0.1");
    PressLookup();
    WaitForTheAnswer();
    // The NUL is shown as a full stop, so the text behind it is kept and one character still
    // stands for one byte.
    EXPECT_EQ(Result()->GetValue(),
              "Domain Name: EXAMPLE.COM.\nRegistrar URL: http://www.example.org/x");
    EXPECT_EQ(Status(), "Finished");

    // Clicks with the real pointer on the character at a text position. The window is raised
    // first, because another one lying over it would get the click.
    const auto clickAt = [&](long position) {
        window->Raise();
        YieldToUi();
        // PositionToCoords gives the top left corner of the character; the offset moves the
        // pointer inside it.
        const wxPoint at =
            Result()->PositionToCoords(position) + wxPoint(2, Result()->GetCharHeight() / 2);
        wxUIActionSimulator pointer;
        pointer.MouseMove(Result()->ClientToScreen(at));
        YieldToUi();
        pointer.MouseClick();
        // For a link the wait ends as soon as it opens. For plain text it runs its full half
        // second, which gives a wrongly opened link time to show up.
        WaitUntil([&] { return !opened.empty(); }, 500);
    };
    clickAt(Result()->GetValue().Find("Registrar"));
    EXPECT_TRUE(opened.empty()) << "plain text opens nothing";
    // The position is in the middle of the link, and the whole address must be opened, not just
    // the part from the pointer on.
    clickAt(Result()->GetValue().Find("example.org"));
    EXPECT_EQ(opened, std::vector<wxString>{"http://www.example.org/x"});
}

}  // namespace vantel
