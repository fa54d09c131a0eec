#pragma once
// The root of every failure the suite's programs tell their user about. An operation that
// cannot do its work throws a subclass named after what failed (ControllerError,
// ProjectFileError, GroupingError ...) whose text is the user's: UTF-8, in the program's
// language, ready for a box or a terminal. The places where a user's command started catch
// suite::Error and show its text; anything else that reaches them (a broken invariant, memory
// running out, a system_error nobody turned into the user's words) is a fault of the program
// and is reported as an internal error instead (suite/internal_error.h).
// A cancel is no failure: suite::OperationCancelled (suite/progress.h) is not a suite::Error.

#include <stdexcept>

namespace suite {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace suite
