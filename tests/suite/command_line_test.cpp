/*
 * Drives suite::RunCommandLine with a program that records what it is asked to say, and checks the
 * exit status, the recorded text and what reached the command. The commands are small functions:
 * Record notes its arguments in the global received, the others throw one kind of exception each.
 * Which Report method is called, and with which status, thus depends on the type thrown. Two
 * further tests capture standard error and standard output to check the log of a fault and the
 * answer to --version.
 */
#include "suite/command_line.h"
#include "suite/error.h"
#include "suite/progress.h"
#include "suite_version.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// What the one command that runs was given.
std::string received;

int Record(const suite::CommandArguments& arguments)
{
    // Assigned rather than appended, so nothing from an earlier run stays in front.
    received = arguments.Has("--force") ? "force" : "";
    if (const auto port = arguments.Value("--port"))
        received += " port " + *port;
    // The limit on operands is applied inside the running command. A third one throws UsageError
    // from here, which RunCommandLine still reports as a usage error with status 2: a b c gives
    // "sobra c".
    for (const std::string& operand : arguments.Operands(0, 2))
        received += " [" + operand + "]";
    return suite::ExitSuccess;
}
// Derives from suite::Error, which is what makes its text a message for the user, reported through
// ReportFailure with status 1.
class ReadingError : public suite::Error {
public:
    using suite::Error::Error;
};
int FailWithUsersText(const suite::CommandArguments&)
{
    throw ReadingError("no se pudo leer el archivo");
}
// Faults of the program: their texts are no message for the user.
int BreakAnInvariant(const suite::CommandArguments&)
{
    throw std::logic_error("índice fuera de la lista");
}
int RunOutOfMemory(const suite::CommandArguments&)
{
    throw std::bad_alloc();
}
int ThrowSomethingOdd(const suite::CommandArguments&)
{
    // Not a std::exception, so there is no what() to show; the summary falls back to the name of
    // the type, "int".
    throw 42;
}
// A runtime_error that nobody turned into a suite::Error is a fault too.
int ThrowBareRuntimeError(const suite::CommandArguments&)
{
    throw std::runtime_error("fopen failed");
}
int StopOnCtrlC(const suite::CommandArguments&)
{
    // Leads to status 130, which is 128 plus 2, the number of SIGINT, and none of the Report
    // methods is called.
    throw suite::OperationCancelled();
}

// Writes down what the framework asked the program to say, instead of printing it.
class RecordingProgram : public suite::CommandLineProgram {
public:
    const char* Name() const override { return "prueba-cli"; }
    // Returned by reference to a member, so the list and the commands in it are valid only as long
    // as the program object.
    const std::vector<suite::CliCommand>& Commands() const override { return commands_; }
    const suite::UsageWording& Wording() const override { return wording_; }
    void ReportMissingCommand() const override { said = "missing"; }
    int ShowHelp(const std::vector<std::string>& arguments) const override
    {
        // The number shows that the whole list is handed over, the help word included: "help ok"
        // gives "help 2", "-h" alone gives "help 1".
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
    void ReportInternalError(const suite::CliCommand& command,
                             const suite::ExceptionDescription& exception) const override
    {
        // Records the summary without the type. LogInternalError gets the exception as well and
        // writes the type in brackets after the text, which the test of standard error relies on.
        said = "internal " + command.name + ": " + exception.Summary();
        suite::LogInternalError(
            "prueba-cli: error interno en la orden «" + command.name + "»: " + exception.Summary(),
            exception);
    }

    // Mutable because the overrides that set it are const.
    mutable std::string said;

private:
    // Worded differently from any English default, so the expected texts show that usage errors
    // use the program's own wording.
    const suite::UsageWording wording_{"opción desconocida: {}", "{} necesita un valor",
                                       "faltan argumentos", "sobra {}"};
    // A command that leaves out options accepts none: "fail --force" is refused as an unknown
    // option before its function runs, so its exception never appears.
    const std::vector<suite::CliCommand> commands_ = {
        {.name = "ok", .options = {.flags = {"--force"}, .valued = {"--port"}}, .run = &Record},
        {.name = "fail", .run = &FailWithUsersText},
        {.name = "logic", .run = &BreakAnInvariant},
        {.name = "memory", .run = &RunOutOfMemory},
        {.name = "odd", .run = &ThrowSomethingOdd},
        {.name = "runtime", .run = &ThrowBareRuntimeError},
        {.name = "cancel", .run = &StopOnCtrlC},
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
    // The first word picks the command or the general help. After a command's name, -h or --help
    // anywhere prints that command's help and the command does not run, hence the empty received.
    // Status 2 marks wrong usage, 1 a failure or fault, 0 success.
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
        {{"logic"}, 1, "internal logic: índice fuera de la lista", ""},
        {{"memory"}, 1, "internal memory: std::bad_alloc", ""},
        {{"odd"}, 1, "internal odd: int", ""},
        {{"runtime"}, 1, "internal runtime: fopen failed", ""},
        // A cancel is neither the user's failure nor a fault: the shell's status for Ctrl+C.
        {{"cancel"}, 130, "", ""},
    };
    for (const Case& c : cases) {
        // A fresh program starts with an empty said, but received is global and would carry over
        // from the case before, so it is cleared by hand.
        RecordingProgram program;
        received.clear();
        EXPECT_EQ(suite::RunCommandLine(program, c.arguments), c.status)
            << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(program.said, c.said) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(received, c.received) << ::testing::PrintToString(c.arguments);
    }
}

// The user's failure goes through ReportFailure alone; a fault also leaves its type on
// standard error, for whoever reports it.
TEST(CommandLine, AFaultIsWrittenToStandardErrorWithItsTypeAndAFailureIsNot)
{
    struct Case {
        const char* command;
        std::string standardError;
    };
    // The line for "fail" is empty because ReportFailure only records here, so any output would
    // have to come from RunCommandLine itself. The faults give the program's text, then the type
    // in brackets and a newline.
    const Case cases[] = {
        {"fail", ""},
        {"logic",
         "prueba-cli: error interno en la orden «logic»: índice fuera de la lista "
         "(std::logic_error)\n"},
        {"memory",
         "prueba-cli: error interno en la orden «memory»: std::bad_alloc "
         "(std::bad_alloc)\n"},
        {"odd", "prueba-cli: error interno en la orden «odd»: int (int)\n"},
    };
    for (const Case& c : cases) {
        RecordingProgram program;
        ::testing::internal::CaptureStderr();
        suite::RunCommandLine(program, {c.command});
        // Taking the text also ends the capture; googletest allows one capture of a stream at a
        // time, so each round must finish its own before the next begins.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.standardError) << c.command;
    }
}

TEST(CommandLine, VersionAloneIsAnsweredWithTheProgramsNameAndTheSuitesVersion)
{
    RecordingProgram program;
    ::testing::internal::CaptureStdout();
    // The status is kept and checked after the capture ends, since a failed check prints to
    // standard output and would land in the captured text.
    const int status = suite::RunCommandLine(program, {"--version"});
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              std::string("prueba-cli ") + SuiteVersion + "\n");
    EXPECT_EQ(status, suite::ExitSuccess);
    // None of the recording methods ran: the version is answered from Name() without asking the
    // program to say anything.
    EXPECT_EQ(program.said, "");

    // Not alone, it is no request for the version: the program reports an unknown command.
    EXPECT_EQ(suite::RunCommandLine(program, {"--version", "ok"}), suite::ExitUsage);
    EXPECT_EQ(program.said, "unknown --version");
}

}  // namespace
