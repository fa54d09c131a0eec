/*
 * Splits a command's words in one pass into flags, option values and operands, then answers
 * queries from those lists. Unknown options and missing values throw during construction, while
 * the number of operands is checked only when a command asks for them through Operands.
 * IntegerArgument is separate and turns a value's text into a bounded number.
 */
#include "suite/command_arguments.h"

#include <algorithm>
#include <charconv>

namespace suite {
namespace {

std::string Worded(const std::string& pattern, const std::string& argument)
{
    // Only the first "{}" is filled, so braces inside the argument itself stay as typed.
    std::string text = pattern;
    const std::size_t slot = text.find("{}");
    if (slot != std::string::npos)
        text.replace(slot, 2, argument);
    return text;
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

CommandArguments::CommandArguments(const std::vector<std::string>& arguments,
                                   const CommandOptions& options, UsageWording wording)
    : wording_(std::move(wording))
{
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The size test makes an empty word and a lone "-" operands. A negative number such as
        // "-5" counts as an option unless "--" came before it.
        if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
            operands_.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            helpRequested_ = true;
        } else if (Contains(options.flags, argument)) {
            flags_.push_back(argument);
        } else if (Contains(options.valued, argument)) {
            if (i + 1 == arguments.size())
                throw UsageError(Worded(wording_.missingValue, argument));
            // The next word is consumed unseen: "--port --help" stores "--help" as the port's
            // value and requests no help.
            values_.emplace_back(argument, arguments[++i]);
        } else if (const std::size_t equals = argument.find('=');
                   equals != std::string::npos &&
                   Contains(options.valued, argument.substr(0, equals))) {
            // The cut is at the first "=", so "--port=" stores an empty value and "--x=a=b" stores
            // "a=b". A flag written with "=" is refused as unknown.
            values_.emplace_back(argument.substr(0, equals), argument.substr(equals + 1));
        } else {
            throw UsageError(Worded(wording_.unknownOption, argument));
        }
    }
}

bool CommandArguments::Has(const std::string& flag) const
{
    return Contains(flags_, flag);
}

std::optional<std::string> CommandArguments::Value(const std::string& option) const
{
    // Searching from the back makes a repeated option's last value win.
    const auto given = std::find_if(values_.rbegin(), values_.rend(),
                                    [&](const auto& value) { return value.first == option; });
    if (given == values_.rend())
        return std::nullopt;
    return given->second;
}

const std::vector<std::string>& CommandArguments::Operands(std::size_t least,
                                                           std::size_t most) const
{
    if (operands_.size() < least)
        throw UsageError(wording_.missingOperands);
    if (operands_.size() > most)
        throw UsageError(Worded(wording_.extraOperand, operands_[most]));
    return operands_;
}

long IntegerArgument(const std::string& text, long least, long most, const std::string& problem)
{
    long value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars takes no leading blank or "+", and reports overflow as an error. "12x" parses as
    // 12 but stops before the end, so it is refused too.
    if (text.empty() || error != std::errc() || stop != end || value < least || value > most)
        throw UsageError(problem);
    return value;
}

}  // namespace suite
