#pragma once
// What every command of tramelo-cli shares: the suite's exit statuses and usage errors, and the
// split of a command's arguments into options and operands.

#include "suite/command_line.h"

#include <set>
#include <string>
#include <vector>

// ExitFailure: invalid program, unreadable file, controller failure.
using suite::ExitFailure;
using suite::ExitSuccess;
using suite::ExitUsage;
/// Wrong arguments: main prints the message and a pointer to --help, status 2.
using suite::UsageError;

inline constexpr const char* ProgramName = "tramelo-cli";

/// A command's arguments: its options ("--force") and its operands, in order. "--" ends the
/// options, so a file whose name begins with "-" can still be named.
struct CommandArguments {
    std::set<std::string> options;
    std::vector<std::string> operands;

    bool Has(const std::string& option) const { return options.count(option) != 0; }
};

/// Splits `arguments`; "-h" counts as "--help". Throws UsageError for an option not in `known`
/// (--help is always known).
CommandArguments SplitArguments(const std::vector<std::string>& arguments,
                                const std::set<std::string>& known);

/// Throws UsageError unless there are exactly `count` operands.
void RequireOperands(const CommandArguments& arguments, std::size_t count);
