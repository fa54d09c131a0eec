#pragma once
// Errors of the controller and of the search for it; what() is the user's text (UTF-8).

#include "suite/error.h"

#include <string>

namespace tramelo {

/// The controller was not found ("hardware not found" and why ports were refused), refused a
/// command ("error: " + the command) or answered what the protocol does not allow.
class ControllerError : public suite::Error {
public:
    using suite::Error::Error;
};

inline constexpr const char* HardwareNotFoundText = "hardware not found";

}  // namespace tramelo
