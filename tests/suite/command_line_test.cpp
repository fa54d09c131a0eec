#include "suite/command_line.h"
#include "suite_version.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

int Succeed(const std::vector<std::string>& arguments)
{
    return arguments.empty() ? suite::ExitSuccess : suite::ExitFailure;
}
int RefuseArguments(const std::vector<std::string>&)
{
    throw suite::UsageError("sobran argumentos");
}
int FailWithUsersText(const std::vector<std::string>&)
{
    throw std::runtime_error("no se pudo leer el archivo");
}

// Writes down what the framework asked the program to say, instead of printing it.
class RecordingProgram : public suite::CommandLineProgram {
public:
    const char* Name() const override { return "prueba-cli"; }
    const std::vector<suite::CliCommand>& Commands() const override { return commands_; }
    void ReportMissingCommand() const override { said = "missing"; }
    int ShowHelp(const std::vector<std::string>& arguments) const override
    {
        said = "help " + std::to_string(arguments.size());
        return suite::ExitSuccess;
    }
    void ReportUnknownCommand(const std::string& name) const override { said = "unknown " + name; }
    bool AsksForCommandHelp(const std::vector<std::string>& arguments) const override
    {
        return !arguments.empty() && arguments.front() == "--help";
    }
    void PrintCommandHelp(const suite::CliCommand& command) const override
    {
        said = "help of " + command.name;
    }
    void ReportUsageError(const suite::CliCommand& command,
                          const std::string& message) const override
    {
        said = "usage " + command.name + ": " + message;
    }
    void ReportFailure(const suite::CliCommand& command, const std::string& message) const override
    {
        said = "failure " + command.name + ": " + message;
    }

    mutable std::string said;

private:
    const std::vector<suite::CliCommand> commands_ = {
        {.name = "ok", .run = &Succeed},
        {.name = "refuse", .run = &RefuseArguments},
        {.name = "fail", .run = &FailWithUsersText},
    };
};

TEST(CommandLine, StatusesAndWhatTheProgramIsAskedToSay)
{
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string said;
    };
    const Case cases[] = {
        {{}, 2, "missing"},
        {{"-h"}, 0, "help 1"},
        {{"help", "ok"}, 0, "help 2"},
        {{"--help"}, 0, "help 1"},
        {{"nope"}, 2, "unknown nope"},
        {{"ok"}, 0, ""},
        {{"ok", "x"}, 1, ""},  // the command's own status
        {{"ok", "--help"}, 0, "help of ok"},
        {{"refuse", "a"}, 2, "usage refuse: sobran argumentos"},
        {{"fail"}, 1, "failure fail: no se pudo leer el archivo"},
    };
    for (const Case& c : cases) {
        RecordingProgram program;
        EXPECT_EQ(suite::RunCommandLine(program, c.arguments), c.status)
            << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(program.said, c.said) << ::testing::PrintToString(c.arguments);
    }
}

TEST(CommandLine, VersionAloneIsAnsweredWithTheProgramsNameAndTheSuitesVersion)
{
    RecordingProgram program;
    ::testing::internal::CaptureStdout();
    const int status = suite::RunCommandLine(program, {"--version"});
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              std::string("prueba-cli ") + SuiteVersion + "\n");
    EXPECT_EQ(status, suite::ExitSuccess);
    EXPECT_EQ(program.said, "");

    // Not alone, it is no request for the version: the program reports an unknown command.
    EXPECT_EQ(suite::RunCommandLine(program, {"--version", "ok"}), suite::ExitUsage);
    EXPECT_EQ(program.said, "unknown --version");
}

const suite::RegisterCliCommand first{{.name = "zeta", .run = &Succeed}};
const suite::RegisterCliCommand second{{.name = "alfa", .run = &Succeed}};

TEST(CommandLine, RegisteredCommandsAreFoundByName)
{
    const auto& commands = suite::RegisteredCliCommands();
    ASSERT_NE(suite::FindCliCommand(commands, "alfa"), nullptr);
    EXPECT_EQ(suite::FindCliCommand(commands, "zeta")->name, "zeta");
    EXPECT_EQ(suite::FindCliCommand(commands, "beta"), nullptr);
    for (const char* help : {"-h", "--help", "help"})
        EXPECT_TRUE(suite::IsHelpRequest(help));
    EXPECT_FALSE(suite::IsHelpRequest("--helps"));
}

}  // namespace
