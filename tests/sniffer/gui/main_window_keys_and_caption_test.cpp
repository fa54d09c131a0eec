// The caption after Start (the port bound when the setting is 0, nothing when Start failed),
// Ctrl+W from the keyboard, and the log's font.

#include "sniffer/gui/dialogs/whois_window.h"
#include "sniffer/gui/log_font.h"
#include "tests/sniffer/engine/loopback.h"
#include "tests/sniffer/gui/main_window_fixture.h"
#include "tests/support/ui_steps.h"

#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <sys/socket.h>

namespace vantel {

namespace {

TEST_F(MainWindowTest, WithPortZeroTheCaptionShowsThePortBound)
{
    // Port 0 lets the system choose, so the test has to learn the real port from the caption
    // before it can send anything.
    StartListening(SnifferProtocol::UDP, 0);
    const wxString caption = window->GetTitle();
    long port = 0;
    // ToLong fails unless the whole last word is a number, so a caption with extra text after the
    // port is refused too.
    ASSERT_TRUE(caption.StartsWith("Vantel - UDP Port ") && caption.AfterLast(' ').ToLong(&port))
        << caption;
    ASSERT_GT(port, 0) << caption;
    EXPECT_EQ(StatusText(0), wxString::Format("UDP Listening on Port %ld", port));

    Socket client = UdpSocket();
    SendDatagram(client, static_cast<std::uint16_t>(port), "to the port shown");
    ASSERT_TRUE(WaitFor([&] { return StatusText(2) == "1 Hits from 1 IPs"; })) << StatusText(2);

    Command(MainWindow::StopId);
    ASSERT_TRUE(WaitFor([&] { return window->GetTitle() == "Vantel"; }));
    EXPECT_EQ(StatusText(0), wxString::Format("UDP Port %ld Closed", port));
}

TEST_F(MainWindowTest, AFailedStartLeavesTheCaptionOfAWindowThatListensToNothing)
{
    // Starting from a working UDP listener gives the caption a port to lose when the next Start
    // fails.
    StartListening(SnifferProtocol::UDP, 0);
    ASSERT_TRUE(window->GetTitle().StartsWith("Vantel - UDP Port "));

    Socket holder(::socket(AF_INET, SOCK_STREAM, 0));
    const sockaddr_in address = Loopback(0);
    ASSERT_EQ(::bind(holder.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // The holder listens on a port the system picked, which makes the TCP Start on that same port
    // fail.
    ASSERT_EQ(::listen(holder.get(), 1), 0);
    window->Settings().protocol = SnifferProtocol::TCP;
    window->Settings().port = LocalPortOf(holder);
    Command(MainWindow::StartId);
    ASSERT_TRUE(WaitFor([&] { return !boxes.Dialogs().empty(); }));
    EXPECT_TRUE(WaitFor([&] { return window->GetTitle() == "Vantel"; })) << window->GetTitle();
}

TEST_F(MainWindowTest, CtrlWOpensWhoIsForTheSelectedText)
{
    window->Log().AppendBatch("first line\nhello from 10.0.0.7\n", 0);
    // "first line" with its newline is 11 characters and "hello from " another 11, so the address
    // begins at 22; its 8 characters end before 30.
    window->Log().SetSelection(22, 30);
    ASSERT_EQ(window->Log().SelectedLogText(), "10.0.0.7");
    window->Raise();
    window->Log().SetFocus();
    // Simulated keys go to whichever window has the focus, so the key must not be sent before the
    // log holds it.
    ASSERT_TRUE(WaitUntil([&] { return HasFocus(&window->Log()); }));

    wxUIActionSimulator keys;
    keys.Char('w', wxMOD_CONTROL);
    WhoisWindow* whois = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        // The window is found among the main window's children and counts only once it is shown.
        for (wxWindow* child : window->GetChildren())
            if (auto* found = dynamic_cast<WhoisWindow*>(child); found && found->IsShown())
                whois = found;
        return whois != nullptr;
    }));
    auto* target = dynamic_cast<wxTextCtrl*>(whois->FindWindow("target"));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetValue(), "10.0.0.7");
}

// Faces that join "fi" or "ffl" into one glyph would shrink the dump's text column.
TEST_F(MainWindowTest, TheLogsFontDrawsEveryCharacterInACellOfItsOwn)
{
    EXPECT_TRUE(DrawsEveryCharacterApart(LogFont())) << LogFont().GetFaceName();
    // Where it is installed, the face "Courier" often resolves to: it joins letters.
    const wxFont joining(wxFontInfo(10).FaceName("Nimbus Mono PS"));
    // wxWidgets substitutes another face when the requested one is missing, so the name is
    // compared first and the check is left out on machines without it.
    if (joining.GetFaceName() == "Nimbus Mono PS") {
        EXPECT_FALSE(DrawsEveryCharacterApart(joining));
    }
}

}  // namespace

}  // namespace vantel
