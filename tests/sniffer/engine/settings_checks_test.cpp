// The checks shared by the configuration dialog and vantel-cli: what passes, what each refusal
// says.

#include "sniffer/engine/settings_checks.h"
#include "tests/sniffer/engine/engine_fixture.h"

#include <gtest/gtest.h>

namespace vantel {

namespace {

// Turns a check into its refusal text, with "" meaning that it passed. Only SettingsError is
// caught; any other exception leaves the helper and fails the test.
std::string Refusal(const std::function<void()>& check)
{
    try {
        check();
    } catch (const SettingsError& error) {
        return error.what();
    }
    return "";
}

// Port 0 passes, while signs, blanks and the letter O in "8O" do not. The twenty-digit number is
// too large for 64 bits and must be refused, not wrapped round.
TEST(SettingsChecks, PortText)
{
    EXPECT_EQ(CheckPortText("0"), 0);
    EXPECT_EQ(CheckPortText("80"), 80);
    EXPECT_EQ(CheckPortText("65535"), 65535);
    for (const char* text : {"", "65536", "-1", "+80", " 80", "8O", "99999999999999999999"})
        EXPECT_EQ(Refusal([&] { CheckPortText(text); }), "Invalid port number.") << text;
}

// The text counts kB and the result is in bytes: 63 gives 63 * 1024 = 64512.
TEST(SettingsChecks, BufferSizeText)
{
    EXPECT_EQ(CheckBufferSizeText("1"), 1024);
    EXPECT_EQ(CheckBufferSizeText("16"), 16384);
    EXPECT_EQ(CheckBufferSizeText("63"), 64512);
    for (const char* text : {"64", "99", "123456789012345"}) {
        EXPECT_EQ(Refusal([&] { CheckBufferSizeText(text); }), "Maximum buffer size is 63kb.")
            << text;
        // The type is checked as well as the text; Refusal catches this error too, so it must stay
        // a kind of SettingsError.
        EXPECT_THROW(CheckBufferSizeText(text), BufferSizeTooLargeError);
    }
    for (const char* text : {"", "0", "00", "x", "-5", "1.5"})
        EXPECT_EQ(Refusal([&] { CheckBufferSizeText(text); }), "Invalid buffer size.") << text;
}

TEST(SettingsChecks, CaptureFolderAndInterface)
{
    TemporaryFolder folder;
    // Both spellings of the folder must come back in the one form that Setting() gives.
    EXPECT_EQ(CheckCaptureFolder(folder.Path().string()), folder.Setting());
    EXPECT_EQ(CheckCaptureFolder(folder.Setting()), folder.Setting());
    for (const std::string& text : {std::string(), (folder.Path() / "missing").string()})
        EXPECT_EQ(Refusal([&] { CheckCaptureFolder(text); }), "Invalid directory.") << text;
    // An existing path is not enough: an ordinary file is refused like a missing folder.
    const std::string file = (folder.Path() / "file").string();
    std::FILE* created = std::fopen(file.c_str(), "w");
    ASSERT_NE(created, nullptr);
    std::fclose(created);
    EXPECT_EQ(Refusal([&] { CheckCaptureFolder(file); }), "Invalid directory.");

    EXPECT_EQ(CheckInterface("127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(Refusal([&] { CheckInterface(""); }), "Invalid Interface.");
}

}  // namespace

}  // namespace vantel
