// The real tramelo program started on the test display: what its command line opens. With
// TRAMELO_EXIT_WHEN_SHOWN set it reports its title once its window is on screen and ends;
// --version and --help need no display at all.

#include "suite_version.h"

#include "tests/support/child_process.h"
#include "tests/support/screen_windows.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace tramelo {

namespace {

// Runs tramelo with the arguments until it has shown its window; its report, key by key.
std::map<std::string, std::string> RunUntilShown(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command{TRAMELO_EXECUTABLE};
    command.insert(command.end(), arguments.begin(), arguments.end());
    suite::test::ChildOptions options;
    options.environment = {{"TRAMELO_EXIT_WHEN_SHOWN", "1"}, {"TRAMELO_SERIAL_PORTS", ""}};
    const suite::test::ChildOutcome outcome = suite::test::RunChild(command, options);
    std::map<std::string, std::string> report;
    std::istringstream output(outcome.output);
    std::string text;
    while (std::getline(output, text)) {
        const auto equals = text.find('=');
        if (equals != std::string::npos)
            report[text.substr(0, equals)] = text.substr(equals + 1);
    }
    report["status"] = std::to_string(outcome.status);
    return report;
}

class TrameloProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"uno.qirp", "dos.qirp"}) {
            std::ofstream out(folder / name, std::ios::binary);
            out << "B1 1 2 3\rQBL1|Power\r\r";
        }
    }
    std::string Path(const char* name) const { return (folder / name).string(); }
    suite::test::TemporaryFolder folder;
};

}  // namespace

TEST_F(TrameloProcess, OneArgumentIsTheProgramFileToOpen)
{
    const auto report = RunUntilShown({Path("uno.qirp")});
    EXPECT_EQ(report.at("status"), "0");
    EXPECT_EQ(report.at("title"), "Tramelo - uno.qirp");
}

TEST(TrameloCommandLine, VersionAndHelpAnswerWithoutADisplay)
{
    const std::pair<const char*, std::string> cases[] = {
        {"--version", std::string("tramelo ") + SuiteVersion + "\n"},
        {"--help", "Uso: tramelo [PROGRAMA.qirp]\n"},
        {"-h", "Uso: tramelo [PROGRAMA.qirp]\n"},
    };
    for (const auto& [argument, firstLine] : cases) {
        const std::string command =
            "DISPLAY= WAYLAND_DISPLAY= '" TRAMELO_EXECUTABLE "' " + std::string(argument);
        FILE* output = popen(command.c_str(), "r");
        ASSERT_NE(output, nullptr);
        std::array<char, 512> line{};
        const bool read = fgets(line.data(), int(line.size()), output) != nullptr;
        EXPECT_EQ(pclose(output), 0) << argument;
        EXPECT_TRUE(read) << argument;
        EXPECT_EQ(std::string(line.data()), firstLine) << argument;
    }
}

TEST_F(TrameloProcess, NoArgumentOrTwoOpenNothing)
{
    for (const auto& arguments : {std::vector<std::string>{},
                                  std::vector<std::string>{Path("uno.qirp"), Path("dos.qirp")}}) {
        const auto report = RunUntilShown(arguments);
        EXPECT_EQ(report.at("status"), "0");
        EXPECT_EQ(report.at("title"), "Tramelo") << arguments.size();
    }
}

// A file with a bad line opened at start-up: the box about it appears at full size over the
// frame once the frame is on the screen, where Tramelo places its boxes, instead of as a speck
// in a corner before there is a frame to see.
TEST_F(TrameloProcess, ABadLineOfTheStartUpFileIsToldOverTheShownFrame)
{
    {
        std::ofstream out(folder / "malo.qirp", std::ios::binary);
        out << "B1 1 2 3\rB7\r\r";
    }
    suite::test::ChildOptions options;
    options.environment = {{"TRAMELO_SERIAL_PORTS", ""}, {"LANG", "C"}, {"LC_ALL", "C"}};
    suite::test::ChildProcess tramelo({TRAMELO_EXECUTABLE, Path("malo.qirp")}, options);

    std::optional<suite::test::ScreenWindow> frame;
    std::optional<suite::test::ScreenWindow> box;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(frame && box) && tramelo.Running() && std::chrono::steady_clock::now() < giveUp) {
        for (const auto& window : suite::test::TopLevelWindowsOnScreen()) {
            if (!window.viewable)
                continue;
            if (window.title == "Tramelo - malo.qirp")
                frame = window;
            else if (window.title == "Tramelo")
                box = window;
        }
        // The box may only be seen once the frame is: a box without its frame is the fault.
        EXPECT_FALSE(box && !frame) << "the box showed before the frame";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(frame.has_value()) << "the frame never showed";
    ASSERT_TRUE(box.has_value()) << "the box never showed";
    EXPECT_GE(box->width, 200);
    EXPECT_GE(box->height, 120);
    EXPECT_NEAR(box->x + box->width / 2, frame->x + frame->width / 2, 2);
    EXPECT_NEAR(box->y + box->height / 2, frame->y + frame->height / 3, 2);
}
}  // namespace tramelo
