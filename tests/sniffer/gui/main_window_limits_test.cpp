// The main window under load: the log kept to its newest lines with a line that says how many
// went, Clear All giving the memory back, and thousands of sources all reaching the address
// list.

#include "sniffer/gui/address_list.h"
#include "tests/sniffer/engine/loopback.h"
#include "tests/sniffer/gui/main_window_fixture.h"
#include "tests/support/ui_steps.h"

#include <wx/uiaction.h>
#include <wx/vlbox.h>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <set>

namespace vantel {

namespace {

/// Resident memory of this process, from /proc.
std::size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

TEST_F(MainWindowTest, TheLogKeepsItsNewestLinesAndItsFirstLineSaysHowManyWent)
{
    // 50 datagrams of 16 bytes: six lines each (header, MD5, time, one dump row, two empty).
    window->Settings().maxLogLines = 100;
    const std::uint16_t port = FreeUdpPort();
    StartListening(SnifferProtocol::UDP, port);
    Socket client = UdpSocket();
    for (int i = 0; i < 50; ++i)
        SendDatagram(client, port, "sixteen bytes #" + std::string(1, static_cast<char>('A' + i)));
    ASSERT_TRUE(WaitFor([&] { return StatusText(2) == "50 Hits from 1 IPs"; })) << StatusText(2);

    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 101U);
    EXPECT_EQ(lines[0], "---- 200 older lines removed: the log keeps the last 100 lines");
    // The last 100 of 300 lines: from the time line of the 34th datagram on.
    EXPECT_EQ(lines[1], "---- TS");
    EXPECT_NE(lines[2].find("sixteen bytes #b"), std::string::npos) << lines[2];
    EXPECT_NE(lines[98].find("sixteen bytes #r"), std::string::npos) << lines[98];

    Command(MainWindow::ClearAllId);
    ASSERT_TRUE(WaitFor([&] { return StatusText(2) == "0 Hits from 0 IPs"; }));
    EXPECT_EQ(window->Log().TextLength(), 0U);
    SendDatagram(client, port, "after");
    ASSERT_TRUE(WaitFor([&] { return StatusText(2) == "1 Hits from 1 IPs"; }));
    EXPECT_EQ(window->Log().LogLineCount(), 6U) << "no head line before anything went";
}

TEST_F(MainWindowTest, ANewWindowKeepsAMillionLines)
{
    std::string batch;
    for (int line = 0; line < 1'000'010; ++line)
        batch += "x\n";
    window->Log().AppendBatch(batch, window->Settings().maxLogLines);
    EXPECT_EQ(window->Log().LogLineCount(), 1'000'001U);
    EXPECT_EQ(window->Log().Buffer().Line(0),
              "---- 10 older lines removed: the log keeps the last 1000000 lines");
}

TEST_F(MainWindowTest, ClearAllGivesTheLogsMemoryBackToTheSystem)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed memory";
#else
    const std::string line(99, 'x');
    std::string batch;
    for (int i = 0; i < 40000; ++i)
        batch += line + "\n";  // 4 MB
    const std::size_t before = ResidentBytes();
    for (int i = 0; i < 75; ++i)  // 300 MB
        window->Log().AppendBatch(batch, 0);
    const std::size_t full = ResidentBytes();
    ASSERT_GT(full, before + 250'000'000) << "the log's text is resident";

    Command(MainWindow::ClearAllId);
    ASSERT_TRUE(WaitFor([&] { return window->Log().TextLength() == 0; }));
    EXPECT_LT(ResidentBytes(), before + 50'000'000)
        << "resident: " << ResidentBytes() / 1'000'000 << " MB, at the start " << before / 1'000'000
        << " MB";
#endif
}

// Each datagram comes from an address of its own (the whole of 127/8 is this machine): every
// one reaches the address list, in order, and the counter agrees.
TEST_F(MainWindowTest, ThousandsOfSourcesAllReachTheAddressList)
{
    constexpr int Sources = 3000;
    const std::uint16_t port = FreeUdpPort();
    StartListening(SnifferProtocol::UDP, port);
    std::vector<std::string> sent;
    for (int i = 0; i < Sources; ++i) {
        const std::string source =
            "127.1." + std::to_string(i / 250) + "." + std::to_string(1 + i % 250);
        Socket socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
        sockaddr_in from = Loopback(0);
        ASSERT_EQ(::inet_pton(AF_INET, source.c_str(), &from.sin_addr), 1);
        ASSERT_EQ(::bind(socket.get(), reinterpret_cast<const sockaddr*>(&from), sizeof from), 0);
        SendDatagram(socket, port, "hello");
        sent.push_back(source);
        if (i % 500 == 499) {  // the listener's queue is not the subject here
            ASSERT_TRUE(WaitFor(
                [&] { return window->AddressList().GetCount() == static_cast<unsigned>(i + 1); }));
        }
    }
    const wxString counted = wxString::Format("%d Hits from %d IPs", Sources, Sources);
    ASSERT_TRUE(WaitFor([&] { return StatusText(2) == counted; })) << StatusText(2);
    SourceAddressList& list = window->AddressList();
    ASSERT_EQ(list.GetCount(), static_cast<unsigned int>(Sources));
    std::set<std::string> listed;
    for (unsigned int i = 0; i < list.GetCount(); ++i)
        listed.insert(list.GetString(i).ToStdString());
    EXPECT_EQ(listed, std::set<std::string>(sent.begin(), sent.end()));

    // Picked with the pointer from the drop-down, an address opens Find holding it.
    wxUIActionSimulator pointer;
    window->Raise();
    pointer.MouseMove(list.GetScreenRect().GetLeftTop() + wxPoint(20, list.GetSize().y / 2));
    pointer.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return list.IsPopupShown(); }));
    auto* rows = dynamic_cast<wxVListBox*>(list.GetPopupControl()->GetControl());
    ASSERT_NE(rows, nullptr);
    ASSERT_TRUE(WaitFor([&] { return rows->IsShownOnScreen(); }));
    const wxRect third = rows->GetItemRect(2);
    pointer.MouseMove(rows->ClientToScreen(third.GetLeftTop() + wxPoint(10, third.height / 2)));
    YieldToUi();
    pointer.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return window->FindDialog() != nullptr; }));
    EXPECT_FALSE(list.IsPopupShown());
    EXPECT_EQ(list.GetValue(), list.GetString(2));
    EXPECT_EQ(window->FindData().GetFindString(), list.GetString(2));

    Command(MainWindow::ClearAllId);
    ASSERT_TRUE(WaitFor([&] { return list.GetCount() == 0; }));
    EXPECT_EQ(list.GetValue(), "");
}

}  // namespace

}  // namespace vantel
