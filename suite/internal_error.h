#pragma once
// What the suite knows of an exception that is no suite::Error when it reaches the place
// where a user's command started: a fault of the program, never the user's message. The
// command's end reports it as an internal error naming the operation, and standard error
// gets the details for whoever reports the fault.

#include <string>
#include <string_view>

namespace suite {

struct ExceptionDescription {
    std::string type;  ///< "std::logic_error"; "unknown exception" when it cannot be told
    std::string what;  ///< what() of a std::exception; empty for anything else
    /// What the user reads after "Internal error in ...: ": the what() or else the type.
    [[nodiscard]] std::string Summary() const { return what.empty() ? type : what; }
};

/// Only inside a catch block: the exception being handled. Never throws.
ExceptionDescription DescribeCurrentException() noexcept;

/// Writes `line` and the exception's type to standard error, for the record:
/// "LINE (TYPE)". Never throws.
void LogInternalError(std::string_view line, const ExceptionDescription& exception) noexcept;

}  // namespace suite
