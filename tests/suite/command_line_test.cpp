#include "suite/command_line.h"
#include "suite_version.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// What the one command that runs was given.
std::string received;

int Record(const suite::CommandArguments& arguments)
{
    received = arguments.Has("--force") ? "force" : "";
    if (const auto port = arguments.Value("--port"))
        received += " port " + *port;
    for (const std::string& operand : arguments.Operands(0, 2))
        received += " [" + operand + "]";
    return suite::ExitSuccess;
}
int FailWithUsersText(const suite::CommandArguments&)
{
    throw std::runtime_error("no se pudo leer el archivo");
}

// Writes down what the framework asked the program to say, instead of printing it.
class RecordingProgram : public suite::CommandLineProgram {
public:
    const char* Name() const override { return "prueba-cli"; }
    const std::vector<suite::CliCommand>& Commands() const override { return commands_; }
    const suite::UsageWording& Wording() const override { return wording_; }
    void ReportMissingCommand() const override { said = "missing"; }
    int ShowHelp(const std::vector<std::string>& arguments) const override
    {
        said = "help " + std::to_string(arguments.size());
        return suite::ExitSuccess;
    }
    void ReportUnknownCommand(const std::string& name) const override { said = "unknown " + name; }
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
    const suite::UsageWording wording_{"opción desconocida: {}", "{} necesita un valor",
                                       "faltan argumentos", "sobra {}"};
    const std::vector<suite::CliCommand> commands_ = {
        {.name = "ok", .options = {.flags = {"--force"}, .valued = {"--port"}}, .run = &Record},
        {.name = "fail", .run = &FailWithUsersText},
    };
};

TEST(CommandLine, StatusesAndWhatTheProgramIsAskedToSay)
{
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string said;
        std::string received;  // by the command, when it ran
    };
    const Case cases[] = {
        {{}, 2, "missing", ""},
        {{"-h"}, 0, "help 1", ""},
        {{"help", "ok"}, 0, "help 2", ""},
        {{"--help"}, 0, "help 1", ""},
        {{"nope"}, 2, "unknown nope", ""},
        {{"ok"}, 0, "", ""},
        {{"ok", "--port=80", "a", "--force"}, 0, "", "force port 80 [a]"},
        {{"ok", "-h"}, 0, "help of ok", ""},
        {{"ok", "a", "--help"}, 0, "help of ok", ""},
        // A wrong option is reported before the help is given.
        {{"ok", "--loud", "--help"}, 2, "usage ok: opción desconocida: --loud", ""},
        {{"ok", "a", "b", "c"}, 2, "usage ok: sobra c", ""},
        {{"ok", "--port"}, 2, "usage ok: --port necesita un valor", ""},
        {{"fail", "--force"}, 2, "usage fail: opción desconocida: --force", ""},
        {{"fail"}, 1, "failure fail: no se pudo leer el archivo", ""},
    };
    for (const Case& c : cases) {
        RecordingProgram program;
        received.clear();
        EXPECT_EQ(suite::RunCommandLine(program, c.arguments), c.status)
            << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(program.said, c.said) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(received, c.received) << ::testing::PrintToString(c.arguments);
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

}  // namespace
