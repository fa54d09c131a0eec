// The display filter in the tool bar, typed with the real keyboard: the log shows only the events
// holding the text, the status bar counts them, new traffic is matched as it arrives, and clearing
// the field shows the whole log again where it was scrolled.

#include "sniffer/gui/log_pane.h"
#include "tests/sniffer/engine/loopback.h"
#include "tests/sniffer/gui/main_window_fixture.h"
#include "tests/support/ui_steps.h"

#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <sys/socket.h>

namespace vantel {

namespace {

std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

}  // namespace

TEST_F(MainWindowTest, DisplayFilterShowsTheMatchingEventsAndClearingRestoresTheLog)
{
    const std::uint16_t port = FreeUdpPort();
    StartListening(SnifferProtocol::UDP, port);
    Socket sender = UdpSocket();
    for (int i = 0; i < 60; ++i)
        SendDatagram(sender, port,
                     "datagram " + std::to_string(i) + (i % 6 == 0 ? " with a needle" : ""));
    ASSERT_TRUE(WaitFor([&] { return StatusText(2) == "60 Hits from 1 IPs"; })) << StatusText(2);
    EXPECT_EQ(StatusText(1), "") << "no filter, no count";

    // The whole log scrolled to its middle, as the user left it.
    window->Log().Scroll(0, 40);
    YieldToUi();
    const std::size_t scrolledTo = window->Log().FirstVisibleLine();
    ASSERT_EQ(scrolledTo, 40u);
    const std::size_t wholeLines = window->Log().LogLineCount();

    // Typed in another case than the payload's: letters match either way.
    // The field fits the tool bar of the window's first width.
    EXPECT_LE(window->FilterField().GetScreenRect().GetRight(), window->GetScreenRect().GetRight());
    TypeInto(&window->FilterField(), "NEEDLE");
    ASSERT_TRUE(WaitFor([&] { return StatusText(1) == "Showing 10 of 60 events"; }))
        << StatusText(1);
    EXPECT_EQ(&window->ShownLog(), &window->LogArea().Filtered());
    EXPECT_TRUE(window->ShownLog().IsShownOnScreen());
    EXPECT_FALSE(window->Log().IsShownOnScreen());
    const std::string shown = window->ShownLog().LogText();
    EXPECT_EQ(Occurrences(shown, " Length = "), 10u);
    EXPECT_EQ(Occurrences(shown, "needle"), 10u);
    EXPECT_NE(shown.find("datagram 54 with"), std::string::npos);

    // Traffic goes on: new events are matched as they come, and the whole log keeps them all.
    SendDatagram(sender, port, "late needle");
    SendDatagram(sender, port, "late hay");
    ASSERT_TRUE(WaitFor([&] { return StatusText(1) == "Showing 11 of 62 events"; }))
        << StatusText(1);
    EXPECT_NE(window->ShownLog().LogText().find("late needle"), std::string::npos);
    EXPECT_EQ(window->ShownLog().LogText().find("late hay"), std::string::npos);
    EXPECT_NE(window->Log().LogText().find("late hay"), std::string::npos);
    EXPECT_GT(window->Log().LogLineCount(), wholeLines);
    EXPECT_NE(StatusText(3).Find(wxString::Format("%zu lines", window->Log().LogLineCount())),
              wxNOT_FOUND)
        << "the log's size is the whole log's: " << StatusText(3);

    // Emptied with the keyboard: everything shows again, scrolled where it was.
    wxUIActionSimulator keyboard;
    for (int i = 0; i < 6; ++i) {
        keyboard.Char(WXK_BACK);
        YieldToUi();
    }
    ASSERT_TRUE(WaitFor([&] { return window->FilterField().IsEmpty(); }))
        << window->FilterField().GetValue();
    ASSERT_TRUE(WaitFor([&] { return StatusText(1).empty(); })) << StatusText(1);
    EXPECT_EQ(&window->ShownLog(), &window->Log());
    EXPECT_TRUE(window->Log().IsShownOnScreen());
    EXPECT_EQ(window->Log().FirstVisibleLine(), scrolledTo);
    EXPECT_NE(window->Log().LogText().find("late hay"), std::string::npos);
}

TEST_F(MainWindowTest, FilteredViewLosesTheEventsTheLogBudgetDrops)
{
    window->Settings().maxLogLines = 60;  // ten datagram blocks of six lines
    const std::uint16_t port = FreeUdpPort();
    StartListening(SnifferProtocol::UDP, port);
    TypeInto(&window->FilterField(), "odd");
    Socket sender = UdpSocket();
    for (int i = 0; i < 40; ++i)
        SendDatagram(sender, port, (i % 2 ? "odd " : "even ") + std::to_string(i));
    ASSERT_TRUE(WaitFor([&] { return StatusText(2) == "40 Hits from 1 IPs"; })) << StatusText(2);
    ASSERT_TRUE(WaitFor([&] { return StatusText(1) == "Showing 5 of 10 events"; }))
        << StatusText(1);
    const std::string shown = window->ShownLog().LogText();
    EXPECT_EQ(shown.find("odd 29"), std::string::npos) << "gone from the whole log";
    EXPECT_NE(shown.find("odd 31"), std::string::npos);
    EXPECT_NE(shown.find("odd 39"), std::string::npos);
}

}  // namespace vantel
