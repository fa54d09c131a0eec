// The pieces of every log block: dump rows, ICMP descriptions, timestamps and the panel texts.

#include "sniffer/engine/hex_dump.h"
#include "sniffer/engine/icmp_description.h"
#include "sniffer/engine/listener_texts.h"
#include "sniffer/engine/timestamp.h"
#include "tests/sniffer/engine/engine_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace vantel {

namespace {

std::string Blanks(std::size_t count)
{
    return std::string(count, ' ');
}

// A row of the dump table: the input bytes, the buffer size that sets the width of the offset, and
// the exact rows expected. The name goes into the failure message, since one test runs all cases.
struct DumpCase {
    const char* name;
    std::string bytes;
    int bufferSize;
    std::vector<std::string> rows;
};

// Letters from A onwards, starting again at A after Z, so a byte out of place shows in the
// character column. Sequence(20) gives A to T: sixteen letters fill one row and Q, R, S, T begin
// the next.
std::string Sequence(std::size_t count)
{
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes.push_back(static_cast<char>('A' + i % 26));
    return bytes;
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<DumpCase>& DumpCases()
{
    // After the offset digits a row has 3 blanks, a hex area of 47 characters (16 pairs and 15
    // separators), 3 blanks and 16 characters. The character column therefore starts 3 + 47 + 3 =
    // 53 places after the digits. A short row is padded to that point: four bytes take 3 + 11 = 14
    // places, hence Blanks(53 - 14), and the missing characters become blanks at the end. The case
    // with control bytes gives its length, 7, because a plain literal would end at its first zero
    // byte.
    static const std::vector<DumpCase> cases = {
        {"no bytes give no rows", "", 16384, {}},
        {"one full row",
         "0123456789ABCDEF",
         16384,
         {"0000" + Blanks(3) + "30 31 32 33 34 35 36 37 38 39 41 42 43 44 45 46" + Blanks(3) +
          "0123456789ABCDEF"}},
        {"seventeenth byte starts a short row whose character sits at 53",
         "0123456789ABCDEFG",
         16384,
         {"0000" + Blanks(3) + "30 31 32 33 34 35 36 37 38 39 41 42 43 44 45 46" + Blanks(3) +
              "0123456789ABCDEF",
          "0010" + Blanks(3) + "47" + Blanks(48) + "G" + Blanks(15)}},
        {"control bytes, DEL and high bytes are dots, as on screen",
         std::string("\x00\x1f\x20\x7e\x7f\x80\xff", 7),
         16384,
         {"0000" + Blanks(3) + "00 1F 20 7E 7F 80 FF" + Blanks(53 - 23) + ".. ~..." + Blanks(9)}},
        {"a 3 kB buffer gives three offset digits",
         Sequence(20),
         3 * 1024,
         {"000" + Blanks(3) + "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50" + Blanks(3) +
              "ABCDEFGHIJKLMNOP",
          "010" + Blanks(3) + "51 52 53 54" + Blanks(53 - 14) + "QRST" + Blanks(12)}},
        {"a 4 kB buffer gives four",
         "Z",
         4 * 1024,
         {"0000" + Blanks(3) + "5A" + Blanks(48) + "Z" + Blanks(15)}},
        {"a 63 kB buffer still four",
         "Z",
         63 * 1024,
         {"0000" + Blanks(3) + "5A" + Blanks(48) + "Z" + Blanks(15)}},
    };
    return cases;
}

TEST(HexDump, RowsMatchTheLogLayout)
{
    for (const DumpCase& c : DumpCases()) {
        // The buffer size is passed apart from the bytes because it alone sets the offset width in
        // these cases: "Z" gets four digits with 4 kB although its offset is 0.
        const std::vector<std::string> rows = DumpRows(c.bytes, c.bufferSize);
        EXPECT_EQ(rows, c.rows) << c.name;
        // Short rows are padded to full length, so with four offset digits every row has 4 + 69 =
        // 73 characters, and with three digits 72.
        for (const std::string& row : rows)
            EXPECT_EQ(row.size(), static_cast<std::size_t>(DumpOffsetDigits(c.bufferSize)) + 69)
                << c.name;
    }
}

// The width taken from the buffer size is a minimum, not a limit: an offset that needs more digits
// is written in full and moves the rest of its row to the right.
TEST(HexDump, OffsetWiderThanTheBufferTakesMoreDigits)
{
    // 0x1001 bytes make 0x100 full rows and one row with a single byte. The last offset is 0x1000,
    // which needs four digits where a 3 kB buffer asks for three.
    const std::vector<std::string> rows = DumpRows(std::string(0x1001, 'x'), 3 * 1024);
    // The row count must stop the test when wrong, since the next lines index the last row
    // directly.
    ASSERT_EQ(rows.size(), 0x101u);
    EXPECT_EQ(rows[0xFF].substr(0, 3), "FF0");
    EXPECT_EQ(rows[0x100].substr(0, 7), "1000   ");
}

// The width is the number of hex digits in the buffer size itself. 4095 is FFF and gives three,
// 4096 is 1000 and gives four, and 65536 is 10000 and gives five, so the pairs on both sides of a
// power of 16 catch a step made too early or too late.
TEST(HexDump, OffsetDigitsFollowTheBufferSize)
{
    const std::pair<int, int> cases[] = {{1024, 3},  {3 * 1024, 3},  {4095, 3}, {4096, 4},
                                         {16384, 4}, {63 * 1024, 4}, {65536, 5}};
    for (const auto& [size, digits] : cases)
        EXPECT_EQ(DumpOffsetDigits(size), digits) << size;
}

struct IcmpCase {
    int type;
    int code;
    const char* text;
};

// The texts are compared character for character, uneven blanks and hyphens included. With a code
// that has no text of its own, types 3 and 5 keep a blank at the end, while 6, 9 and 40 give the
// bare name. Type 11 gives the reassembly text for code 5 as it does for 1, and type 8 reads the
// same with code 7 as with 0. Types without a description give an empty string.
TEST(IcmpDescription, TypesAndCodesReadAsListed)
{
    const IcmpCase cases[] = {
        {0, 0, "Echo Reply"},
        {3, 0, "Destination Unreachable - Net Unreachable"},
        {3, 3, "Destination Unreachable - Port Unreachable"},
        {3, 4, "Destination Unreachable - Fragmentation Needed and Don't Fragment was Set"},
        {3, 9,
         "Destination Unreachable - Communication with Destination Network is Administratively "
         "Prohibited"},
        {3, 15, "Destination Unreachable - Precedence cutoff in effect"},
        {3, 16, "Destination Unreachable "},
        {4, 0, "Source Quench"},
        {5, 0, "Redirected - Redirect datagrams for the Network"},
        {5, 3, "Redirected - Redirect datagrams for the Type of Service and Host"},
        {5, 4, "Redirected "},
        {6, 0, "Alternate Host Address- Alternate Address for Host"},
        {6, 1, "Alternate Host Address"},
        {8, 0, "Echo"},
        {8, 7, "Echo"},
        {9, 0, "Router Advertisement- Normal router advertisement"},
        {9, 16, "Router Advertisement-  Does not route common traffic"},
        {9, 1, "Router Advertisement"},
        {10, 0, "Router Selection"},
        {11, 0, "Time Exceeded - time to live exceeded in transit"},
        {11, 1, "Time Exceeded - fragment reassembly time exceeded"},
        {11, 5, "Time Exceeded - fragment reassembly time exceeded"},
        {12, 0, "Parameter Problem"},
        {13, 0, "Timestamp"},
        {14, 0, "Timestamp Reply"},
        {15, 0, "Information Request"},
        {16, 0, "Information Reply"},
        {17, 0, "Address Mask Request"},
        {18, 0, "Address Mask Reply"},
        {19, 0, "Reserved (for Security)"},
        {30, 0, "Traceroute"},
        {31, 0, "Datagram Conversion Error"},
        {32, 0, "Mobile Host Redirect"},
        {33, 0, "IPv6 Where-Are-You"},
        {34, 0, "IPv6 I-Am-Here"},
        {35, 0, "Mobile Registration Request"},
        {36, 0, "Mobile Registration Reply"},
        {39, 0, "SKIP"},
        {40, 0, "Photuris- Bad SPI"},
        {40, 5, "Photuris- Need Authorization"},
        {40, 6, "Photuris"},
        {1, 0, ""},
        {2, 0, ""},
        {7, 0, ""},
        {37, 0, ""},
        {38, 0, ""},
        {41, 0, ""},
        {255, 3, ""},
    };
    for (const IcmpCase& c : cases)
        EXPECT_EQ(IcmpMessageDescription(c.type, c.code), c.text) << c.type << "/" << c.code;
    // Types 20 to 29 share one text, so a loop covers the range; its neighbours 19 and 30 are in
    // the table with texts of their own.
    for (int type = 20; type <= 29; ++type)
        EXPECT_EQ(IcmpMessageDescription(type, 0), "Reserved (for Robustness Experiment)") << type;
}

// Runs each timestamp test in UTC, so the expected hours do not depend on the zone of the machine,
// and puts the process-wide TZ variable back afterwards for the tests that follow.
class TimestampTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* zone = std::getenv("TZ");
        // The value is copied before setenv runs, because the pointer from getenv may no longer be
        // valid once the environment changes.
        savedZone_ = zone ? zone : "";
        // An unset TZ and an empty one are different settings, yet both are saved as an empty
        // string. This flag tells TearDown which of the two to restore.
        hadZone_ = zone != nullptr;
        setenv("TZ", "UTC", 1);
        // The C library keeps its own zone data, and tzset makes it read the changed variable.
        // TearDown needs the same call after restoring.
        tzset();
    }
    void TearDown() override
    {
        if (hadZone_)
            setenv("TZ", savedZone_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string savedZone_;
    bool hadZone_ = false;
};

// Milliseconds are padded to three digits, so 89 reads .089 and a whole second reads .000. The
// last check adds 13 hours to 05:06:07 and expects 18:06:07, which pins the 24-hour clock.
TEST_F(TimestampTest, ShortDateBlankAndMillisecondTime)
{
    using namespace std::chrono;
    // 2026-03-04 05:06:07 UTC
    const system_clock::time_point second = system_clock::from_time_t(1772600767);
    // The process runs in the "C" locale here, whose short date is month/day/two-digit year.
    ASSERT_EQ(ShortDateFormat(), "%m/%d/%y");
    EXPECT_EQ(FormatTimestamp(second + milliseconds(89)), "03/04/26 05:06:07.089");
    EXPECT_EQ(FormatTimestamp(second), "03/04/26 05:06:07.000");
    EXPECT_EQ(FormatTimestamp(second + milliseconds(999)), "03/04/26 05:06:07.999");
    EXPECT_EQ(FormatTimestamp(system_clock::from_time_t(1772600767 + 13 * 3600)),
              "03/04/26 18:06:07.000");
}

// The first group relies on TCP being the default protocol. The port stays 8080 throughout, so the
// ICMP texts also show that a port left in the settings is not mentioned there. StartFailureText
// takes only the protocol and therefore ends without a number.
TEST(ListenerTexts, PanelAndCaptionByProtocol)
{
    SnifferSettings settings;
    settings.port = 8080;
    EXPECT_EQ(ListeningPanelText(settings), "TCP Listening on Port 8080");
    EXPECT_EQ(ListeningCaption(settings), "Vantel - TCP Port 8080");
    EXPECT_EQ(ClosedPanelText(settings), "TCP Port 8080 Closed");
    EXPECT_EQ(StartFailureText(settings.protocol), "Error starting listener for TCP Port");

    settings.protocol = SnifferProtocol::UDP;
    EXPECT_EQ(ListeningPanelText(settings), "UDP Listening on Port 8080");
    EXPECT_EQ(ListeningCaption(settings), "Vantel - UDP Port 8080");
    EXPECT_EQ(ClosedPanelText(settings), "UDP Port 8080 Closed");
    EXPECT_EQ(StartFailureText(settings.protocol), "Error starting listener for UDP Port");

    settings.protocol = SnifferProtocol::ICMP;
    EXPECT_EQ(ListeningPanelText(settings), "ICMP Listening");
    EXPECT_EQ(ListeningCaption(settings), "Vantel - ICMP Messages");
    EXPECT_EQ(ClosedPanelText(settings), "ICMP Closed");
    EXPECT_EQ(StartFailureText(settings.protocol), "Error starting listener for ICMP messages");

    EXPECT_EQ(PortInUseText(80), "Port 80 already in use.");
}

// A change to a default in SnifferSettings must be made here too. The buffer size is held in
// bytes, 16384 being 16 kB, and the empty strings and data mean that no interface, capture folder
// or answer is preset.
TEST(SnifferSettingsDefaults, AsAtEveryLaunch)
{
    const SnifferSettings settings;
    EXPECT_EQ(settings.protocol, SnifferProtocol::TCP);
    EXPECT_EQ(settings.port, 80);
    EXPECT_EQ(settings.bufferSize, 16384);
    EXPECT_EQ(settings.interfaceAddress, "");
    EXPECT_TRUE(settings.showRequests && settings.showConnects && settings.showDisconnects &&
                settings.showErrors);
    EXPECT_FALSE(settings.saveCaptures);
    EXPECT_EQ(settings.captureFolder, "");
    EXPECT_FALSE(settings.echoData);
    EXPECT_TRUE(settings.onConnectData.empty());
    EXPECT_TRUE(settings.onDataInData.empty());
}

}  // namespace

}  // namespace vantel
