#pragma once
// The sub-commands of vantel-cli. A sub-command lives in its own <name>_command.cpp and
// registers itself with a static `const bool registered = RegisterCommand({...});`.

#include <stdexcept>
#include <string>
#include <vector>

/// Exit statuses, as command-line users expect them.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  ///< the command could not do its work
inline constexpr int kExitUsage = 2;    ///< bad command line

/// A bad command line: main prints the text and the command's usage hint, and exits with 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CliCommand {
    const char* name;
    const char* summary;  ///< one line for the overview of --help
    const char* usage;    ///< the command's own --help text
    int (*run)(const std::vector<std::string>& arguments);  ///< arguments after the command's name
};

bool RegisterCommand(const CliCommand& command);
const std::vector<CliCommand>& Commands();

/// Takes the value of an option given as "--name value" or "--name=value" at `index`; advances
/// `index` past what it used. Throws UsageError when the value is missing.
bool TakeOption(const std::vector<std::string>& arguments, std::size_t& index, const std::string& name, std::string& value);
