// The main window listening for real: TCP and UDP traffic on loopback shown in the log exactly
// as vantel-cli prints it, the address list and hit counter, and listener failures that leave
// the window running.

#include "sniffer/digest/md5_digest.h"
#include "sniffer/engine/hex_dump.h"
#include "tests/sniffer/engine/loopback.h"
#include "tests/sniffer/gui/main_window_fixture.h"
#include "tests/support/ui_steps.h"

#include <wx/choice.h>
#include <wx/menu.h>

#include <sys/socket.h>

namespace vantel {

namespace {

using Lines = std::vector<std::string>;

// Runs one whole TCP session, from connecting through data and echo to disconnecting, and compares
// the complete log with the expected lines. Ports and times vary between runs, so the peer's port
// is read from the client socket and the times are masked as TS.
TEST_F(MainWindowTest, TcpSessionIsLoggedAsTheCommandLineProgramPrintsIt)
{
    const std::uint16_t port = FreeTcpPort();
    // Set before Start, so the listener begins with them; the same 2048 is given to DumpRows
    // below.
    window->Settings().bufferSize = 2048;
    window->Settings().echoData = true;
    StartListening(SnifferProtocol::TCP, port);
    EXPECT_EQ(StatusText(0), "TCP Listening on Port " + std::to_string(port));
    EXPECT_EQ(window->GetTitle(), "Vantel - TCP Port " + std::to_string(port));

    Socket client = ConnectTcp(port);
    const std::string peer = "127.0.0.1 : " + std::to_string(LocalPortOf(client));
    // The text is 17 characters and the 0xFF byte makes 18, so a byte outside ASCII goes through
    // the log, the digest and the echo.
    const std::string payload("payload of twenty\xff", 18);
    SendAll(client, payload);
    // Reading the whole echo before closing ensures that the payload has been received and
    // answered before the disconnect, which fixes the order of the logged events.
    EXPECT_EQ(ReceiveExactly(client, payload.size()), payload);
    client.Close();
    ASSERT_TRUE(
        WaitFor([&] { return window->Log().LogText().find("Disconnected") != std::string::npos; }));

    Lines expected = {"TCP Connection Request",
                      "---- TS",
                      "",
                      peer + " TCP Connected ID = 1",
                      "---- TS",
                      "Status Code: 0 OK",
                      "",
                      peer + " TCP Data In Length 18 bytes",
                      "MD5 = " + Md5OfBytes(payload),
                      "---- TS"};
    // The rows come from the engine's own dump function, so this test checks that the log carries
    // them unchanged, not how they are laid out.
    for (const std::string& row : DumpRows(payload, 2048))
        expected.push_back(row);
    expected.insert(expected.end(), {"", "---- Echoed Data", "", peer + " TCP Disconnected ID = 1",
                                     "---- TS", "Status Code: 0 OK", ""});
    EXPECT_EQ(LogLines(), expected);
    EXPECT_EQ(StatusText(2), "1 Hits from 1 IPs");
    ASSERT_EQ(window->AddressList().GetCount(), 1U);
    EXPECT_EQ(window->AddressList().GetString(0), "127.0.0.1");

    Command(MainWindow::StopId);
    ASSERT_TRUE(
        WaitFor([&] { return StatusText(0) == "TCP Port " + std::to_string(port) + " Closed"; }));
    EXPECT_EQ(window->GetTitle(), "Vantel");
    // An ordinary session, including Stop, must not open a box.
    EXPECT_TRUE(boxes.Dialogs().empty());
}

// Two sockets send from one address through different ports: three datagrams count as three hits,
// yet as one IP.
TEST_F(MainWindowTest, UdpDatagramsAreLoggedCountedAndClearedByClearAll)
{
    const std::uint16_t port = FreeUdpPort();
    StartListening(SnifferProtocol::UDP, port);
    Socket first = UdpSocket();
    Socket second = UdpSocket();
    const std::string seventeen = "0123456789ABCDEFG";
    // An empty datagram is still an event: it counts as a hit and gets a header, the MD5 of no
    // bytes and a time, but no dump rows.
    SendDatagram(first, port, "");
    SendDatagram(first, port, seventeen);
    SendDatagram(second, port, "x");
    ASSERT_TRUE(WaitFor([&] { return StatusText(2) == "3 Hits from 1 IPs"; })) << StatusText(2);

    const std::string firstPeer = "127.0.0.1 : " + std::to_string(LocalPortOf(first));
    Lines expected = {firstPeer + " Length = 0 bytes",
                      "MD5 = D41D8CD98F00B204E9800998ECF8427E",
                      "---- TS",
                      "",
                      "",
                      firstPeer + " Length = 17 bytes",
                      "MD5 = " + Md5OfBytes(seventeen),
                      "---- TS"};
    for (const std::string& row : DumpRows(seventeen, 16384))
        expected.push_back(row);
    expected.insert(expected.end(), {"", ""});
    const Lines lines = LogLines();
    // Only the start of the log is compared, because the block of the second socket follows it;
    // the size check keeps the iterator range below within the log.
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(expected.size())), expected);

    Command(MainWindow::ClearAllId);
    ASSERT_TRUE(WaitFor([&] { return StatusText(2) == "0 Hits from 0 IPs"; }));
    EXPECT_EQ(window->Log().TextLength(), 0U);
    EXPECT_EQ(window->AddressList().GetCount(), 0U);
}

// A listening TCP socket occupies the port before Start. The failure must show the same text in
// the box and in the status bar, and the window must be able to listen later without being
// reopened.
TEST_F(MainWindowTest, PortInUseIsAnErrorBoxAndTheWindowKeepsRunning)
{
    Socket holder(::socket(AF_INET, SOCK_STREAM, 0));
    const sockaddr_in address = Loopback(0);
    ASSERT_EQ(::bind(holder.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(holder.get(), 1), 0);
    const int port = LocalPortOf(holder);

    window->Settings().port = port;
    window->Settings().interfaceAddress = "127.0.0.1";
    // Sent directly instead of through StartListening, which would wait for a "Listening" status
    // that cannot come here.
    Command(MainWindow::StartId);
    const std::string text = "Port " + std::to_string(port) + " already in use.";
    ASSERT_TRUE(WaitFor([&] { return !boxes.Dialogs().empty(); }));
    EXPECT_EQ(boxes.Dialogs()[0].message, text);
    EXPECT_EQ(StatusText(0), text);
    // As the listener's own failure leaves it: Start disabled, Stop enabled.
    wxMenu* file = MenuNamed("File");
    EXPECT_FALSE(file->IsEnabled(MainWindow::StartId));
    EXPECT_TRUE(file->IsEnabled(MainWindow::StopId));

    // Once the port is free, Start listens.
    holder.Close();
    // Command sends the event straight to the window rather than through the menu item, so the
    // disabled Start entry seen above does not stand in the way.
    StartListening(SnifferProtocol::TCP, port);
}

TEST_F(MainWindowTest, CaptureThatCannotBeWrittenIsAnErrorBoxAndLoggingGoesOn)
{
    TemporaryFolder folder;
    const std::uint16_t port = FreeUdpPort();
    Socket client = UdpSocket();
    // The capture is named after the sender's address, protocol and port, so the client socket
    // must exist before the name can be blocked.
    const std::string captureName = "127.0.0.1_UDP_" + std::to_string(LocalPortOf(client));
    std::filesystem::create_directory(folder.Path() /
                                      captureName);  // a folder where the file should go
    window->Settings().saveCaptures = true;
    window->Settings().captureFolder = folder.Setting();
    StartListening(SnifferProtocol::UDP, port);

    SendDatagram(client, port, "first");
    SendDatagram(client, port, "second");
    // Both failures are told: in two boxes, or in one that counts the second if it came
    // while the first was waiting to be shown.
    const auto told = [&] {
        // Adding up the counts gives 2 for two boxes of one failure each as well as for one box
        // that counted both.
        int count = 0;
        for (const RecordedDialog& box : boxes.Dialogs())
            count += box.count;
        return count;
    };
    // Hits and boxes are awaited together, since either may be complete before the other.
    ASSERT_TRUE(WaitFor([&] { return StatusText(2) == "2 Hits from 1 IPs" && told() == 2; }));
    EXPECT_NE(boxes.Dialogs()[0].message.Find("Cannot write capture file"), wxNOT_FOUND)
        << boxes.Dialogs()[0].message;
    // "first" has 5 bytes and "second" 6, so this block belongs to the datagram that came after a
    // capture had already failed.
    EXPECT_NE(window->Log().LogText().find("Length = 6 bytes"), std::string::npos);
}

// A capture that fails for every datagram is one box that counts the failures, and the log
// goes on while the user reads it: the traffic never waits for the box.
TEST_F(MainWindowTest, ARepeatedCaptureFailureIsOneBoxThatCountsWhileLoggingGoesOn)
{
    TemporaryFolder folder;
    const std::uint16_t port = FreeUdpPort();
    Socket client = UdpSocket();
    const std::string captureName = "127.0.0.1_UDP_" + std::to_string(LocalPortOf(client));
    std::filesystem::create_directory(folder.Path() / captureName);  // in the file's way
    window->Settings().saveCaptures = true;
    window->Settings().captureFolder = folder.Setting();
    StartListening(SnifferProtocol::UDP, port);

    constexpr int Datagrams = 300;
    bool loggedWhileOpen = false;
    int countWhileOpen = 0;
    // The responder runs while the box is open and stands in for the user. It sends the remaining
    // traffic and waits for the window to show it before it answers OK, which proves that logging
    // does not depend on the box being closed.
    boxes.SetResponder([&](wxDialog& dialog) {
        // The open box is already in the list, so a size of 1 means the first one; a later box
        // would just be answered, without sending the traffic again.
        if (boxes.Dialogs().size() == 1) {
            // The user is still reading the first box when the rest arrive.
            auto& box = dynamic_cast<suite::MessageWindow&>(dialog);
            // Starts at 1 because datagram 0, sent below, is what opens the box: 1 + 299 makes the
            // 300 expected.
            for (int i = 1; i < Datagrams; ++i)
                SendDatagram(client, port, "datagram " + std::to_string(i));
            // This wait is nested in the one that opened the box, so the window keeps taking
            // engine output while the box stays up.
            loggedWhileOpen = WaitFor([&] {
                return StatusText(2) == wxString::Format("%d Hits from 1 IPs", Datagrams) &&
                       box.Count() == Datagrams;
            });
            // Kept for the failure message, since the box itself must not be used once the
            // responder has returned.
            countWhileOpen = box.Count();
        }
        return wxID_OK;
    });
    SendDatagram(client, port, "datagram 0");
    ASSERT_TRUE(WaitFor([&] { return !boxes.Dialogs().empty(); }));
    YieldToUi();

    EXPECT_TRUE(loggedWhileOpen) << StatusText(2) << ", " << countWhileOpen;
    ASSERT_EQ(boxes.Dialogs().size(), 1u);
    EXPECT_NE(boxes.Dialogs()[0].message.Find("Cannot write capture file"), wxNOT_FOUND);
    EXPECT_EQ(boxes.Dialogs()[0].count, Datagrams);
    const std::string log = window->Log().LogText();
    int logged = 0;
    // Each datagram's block has one "MD5 = " line and no payload contains that text, so the
    // matches count the datagrams logged.
    for (auto at = log.find("MD5 = "); at != std::string::npos; at = log.find("MD5 = ", at + 1))
        ++logged;
    EXPECT_EQ(logged, Datagrams);
}

}  // namespace

}  // namespace vantel
