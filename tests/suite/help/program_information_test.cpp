// --version and --help alone are answered; every other command line starts the program.

#include "suite/help/program_information.h"
#include "suite_version.h"

#include <gtest/gtest.h>

TEST(ProgramInformation, AnswersVersionAndHelpOnlyWhenAlone)
{
    struct Case {
        std::vector<std::string> arguments;
        // An empty optional means that no answer is given, which is not the same as an empty
        // answer.
        std::optional<std::string> answer;
    };
    const std::string version = std::string("vistrel ") + SuiteVersion + "\n";
    const Case cases[] = {
        {{"--version"}, version},
        {{"--help"}, "Uso: vistrel\n"},
        {{"-h"}, "Uso: vistrel\n"},
        {{}, std::nullopt},
        {{"casa.xml"}, std::nullopt},
        {{"--version", "casa.xml"}, std::nullopt},
        {{"casa.xml", "--help"}, std::nullopt},
        {{"-version"}, std::nullopt},
    };
    for (const Case& c : cases) {
        // front() of an empty vector is undefined, so the row without arguments gets a name of its
        // own. The count printed after it tells "--version of 1" from "--version of 2".
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(suite::ProgramInformationAnswer("vistrel", "Uso: vistrel\n", c.arguments),
                  c.answer)
            << shown << " of " << c.arguments.size();
    }
}
