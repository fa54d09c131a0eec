/*
 * Checks how a command's words are split into flags, options with a value and operands, and how
 * integers are read from text. Split flattens one parse, or the text of its UsageError, into a
 * single line, so the table can state the whole outcome of a command line as one string. Wrong
 * options surface when CommandArguments is built, wrong operand counts only when Operands is
 * called with its limits. The error texts come from the caller, through Wording or as a parameter.
 */
#include "suite/command_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const suite::CommandOptions Options{.flags = {"--force", "-v"}, .valued = {"--port", "--name"}};
// "{}" is where the offending option or operand goes: "--loud" turns the first text into "unknown
// option '--loud'".
const suite::UsageWording Wording{"unknown option '{}'", "option {} needs a value",
                                  "missing arguments", "unexpected argument '{}'"};

// The split as one line, or the usage error's text.
std::string Split(const std::vector<std::string>& arguments)
{
    try {
        const suite::CommandArguments split(arguments, Options, Wording);
        std::string seen = split.HelpRequested() ? "help" : "";
        // Flags and options are asked for in a fixed order, so the line does not follow the order
        // typed: x --help --force gives "help --force [x]".
        for (const char* flag : {"--force", "-v"})
            seen += split.Has(flag) ? std::string(" ") + flag : "";
        for (const char* option : {"--port", "--name"}) {
            // An empty value still counts as given: "--port=" adds " --port=", while an absent
            // option adds nothing.
            if (const auto value = split.Value(option))
                seen += std::string(" ") + option + "=" + *value;
        }
        // The wide range 0 to 9 keeps operand counts from raising an error in this table.
        for (const std::string& operand : split.Operands(0, 9))
            seen += " [" + operand + "]";
        return seen;
    } catch (const suite::UsageError& error) {
        return std::string("error: ") + error.what();
    }
}

TEST(CommandArguments, SplitsFlagsValuesAndOperands)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string split;
    };
    // A lone "-" is an operand. The first "--" ends the options and is dropped, so later words,
    // even "-h" or a second "--", are operands. Flags take no "=value", short ones cannot be
    // joined as in "-vf", and asking for help does not excuse an unknown option.
    const Case cases[] = {
        {{}, ""},
        {{"a.qirp", "--force"}, " --force [a.qirp]"},
        {{"-v", "x", "y"}, " -v [x] [y]"},
        {{"--port", "80"}, " --port=80"},
        {{"--port=80"}, " --port=80"},
        {{"--port="}, " --port="},
        {{"--port", "80", "--port=81"}, " --port=81"},  // the last one counts
        {{"--name", "--force"}, " --name=--force"},     // the word after is the value
        {{"--name", "a=b"}, " --name=a=b"},
        {{"-h"}, "help"},
        {{"x", "--help", "--force"}, "help --force [x]"},
        {{"-", "--", "--force", "-h", "--"}, " [-] [--force] [-h] [--]"},
        {{"--loud"}, "error: unknown option '--loud'"},
        {{"--force=yes"}, "error: unknown option '--force=yes'"},
        {{"-vf"}, "error: unknown option '-vf'"},
        {{"--help", "--loud"}, "error: unknown option '--loud'"},
        {{"a", "--port"}, "error: option --port needs a value"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Split(c.arguments), c.split) << ::testing::PrintToString(c.arguments);
}

TEST(CommandArguments, OperandCountsAreWordedByTheProgram)
{
    const suite::CommandArguments two({"a", "b"}, Options, Wording);
    EXPECT_EQ(two.Operands(2), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(two.Operands(1, 2).size(), 2u);
    struct Case {
        std::size_t least;
        std::size_t most;
        const char* message;
    };
    // With the operands a and b, asking for 3 is too few, while a most of 1 or 0 names the first
    // operand beyond it: 'b' or 'a'.
    for (const Case& c : {Case{3, 3, "missing arguments"}, Case{1, 1, "unexpected argument 'b'"},
                          Case{0, 0, "unexpected argument 'a'"}}) {
        try {
            two.Operands(c.least, c.most);
            ADD_FAILURE() << c.message;
        } catch (const suite::UsageError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(CommandArguments, IntegersOutsideTheirRangeOrNotWholeAreRefused)
{
    EXPECT_EQ(suite::IntegerArgument("9835", 1, 65535, "bad"), 9835);
    EXPECT_EQ(suite::IntegerArgument("1", 1, 65535, "bad"), 1);
    EXPECT_EQ(suite::IntegerArgument("65535", 1, 65535, "bad"), 65535);
    // 0 and 65536 lie one step outside the range. Leading space, "+12" and "0x10" are forms that
    // strtol can accept but are refused here, and the twenty digits overflow 64 bits.
    for (const char* text :
         {"0", "65536", "", "12a", " 12", "+12", "-1", "0x10", "99999999999999999999"}) {
        try {
            suite::IntegerArgument(text, 1, 65535, std::string("puerto no válido: ") + text);
            ADD_FAILURE() << text;
        } catch (const suite::UsageError& error) {
            // The caller's message is used whole, with nothing added around it.
            EXPECT_EQ(error.what(), std::string("puerto no válido: ") + text);
        }
    }
}

}  // namespace
