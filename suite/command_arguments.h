#pragma once
// The one option parser of tramelo-cli, vistrel-cli and vantel-cli. A command states the
// options it knows; its arguments split into flags ("--force"), options with a value
// ("--port 9835" or "--port=9835") and operands. "--" ends the options, so that a file whose
// name begins with "-" can still be named; a lone "-" is an operand. "-h" and "--help" ask for
// the command's help. A mistake throws UsageError in the program's own words.

#include "suite/error.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace suite {

/// A wrong command line: the program prints the message and where to find the usage; status 2.
class UsageError : public Error {
public:
    using Error::Error;
};

/// How one program words the mistakes of a command line, in its own language; "{}" stands
/// for the argument at fault.
struct UsageWording {
    std::string unknownOption;    ///< "opción desconocida: {}"
    std::string missingValue;     ///< "option {} needs a value"
    std::string missingOperands;  ///< "faltan argumentos"
    std::string extraOperand;     ///< "sobran argumentos: {}", with the first operand too many
};

/// The options a command knows, dashes included.
struct CommandOptions {
    std::vector<std::string> flags{};   ///< "--force", "-v"
    std::vector<std::string> valued{};  ///< "--port", given as "--port N" or "--port=N"
};

/// One command's arguments, split.
class CommandArguments {
public:
    /// Throws UsageError for an option the command does not know and for a valued option
    /// that ends the line without its value (the word after it is its value, whatever it is).
    CommandArguments(const std::vector<std::string>& arguments, const CommandOptions& options,
                     UsageWording wording);

    bool HelpRequested() const { return helpRequested_; }
    bool Has(const std::string& flag) const;
    /// The value given last for a valued option, or nothing when it was not given.
    std::optional<std::string> Value(const std::string& option) const;

    /// The operands, when there are from `least` to `most` of them; throws UsageError
    /// otherwise.
    const std::vector<std::string>& Operands(std::size_t least, std::size_t most) const;
    /// Exactly `count` operands, or UsageError.
    const std::vector<std::string>& Operands(std::size_t count) const
    {
        return Operands(count, count);
    }

private:
    UsageWording wording_;
    bool helpRequested_ = false;
    std::vector<std::string> flags_;
    std::vector<std::pair<std::string, std::string>> values_;  // in the order given
    std::vector<std::string> operands_;
};

/// `text` as a whole decimal number from `least` to `most`; otherwise throws
/// UsageError(problem).
long IntegerArgument(const std::string& text, long least, long most, const std::string& problem);

}  // namespace suite
