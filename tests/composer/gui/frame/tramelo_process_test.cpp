// The real tramelo program started on the test display: what its command line opens. With
// TRAMELO_EXIT_WHEN_SHOWN set it reports its title once its window is on screen and ends.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Runs tramelo with the arguments until it has shown its window; its report, key by key.
std::map<std::string, std::string> RunUntilShown(const std::vector<std::string>& arguments)
{
    std::string command = "TRAMELO_EXIT_WHEN_SHOWN=1 TRAMELO_SERIAL_PORTS= '" TRAMELO_EXECUTABLE "'";
    for (const std::string& argument : arguments)
        command += " '" + argument + "'";
    std::map<std::string, std::string> report;
    FILE* output = popen(command.c_str(), "r");
    if (!output)
        return report;
    std::array<char, 512> line{};
    while (fgets(line.data(), int(line.size()), output)) {
        std::string text = line.data();
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        const auto equals = text.find('=');
        if (equals != std::string::npos)
            report[text.substr(0, equals)] = text.substr(equals + 1);
    }
    report["status"] = std::to_string(pclose(output));
    return report;
}

class TrameloProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("tramelo-process-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        for (const char* name : {"uno.qirp", "dos.qirp"}) {
            std::ofstream out(folder / name, std::ios::binary);
            out << "B1 1 2 3\rQBL1|Power\r\r";
        }
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Path(const char* name) const { return (folder / name).string(); }
    std::filesystem::path folder;
};

}  // namespace

TEST_F(TrameloProcess, OneArgumentIsTheProgramFileToOpen)
{
    const auto report = RunUntilShown({Path("uno.qirp")});
    EXPECT_EQ(report.at("status"), "0");
    EXPECT_EQ(report.at("title"), "Tramelo - uno.qirp");
}

TEST_F(TrameloProcess, NoArgumentOrTwoOpenNothing)
{
    for (const auto& arguments : {std::vector<std::string>{}, std::vector<std::string>{Path("uno.qirp"), Path("dos.qirp")}}) {
        const auto report = RunUntilShown(arguments);
        EXPECT_EQ(report.at("status"), "0");
        EXPECT_EQ(report.at("title"), "Tramelo") << arguments.size();
    }
}
