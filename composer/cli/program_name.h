#pragma once

namespace tramelo {

/// What tramelo-cli puts before each of its messages on standard error.
inline constexpr const char* ProgramName = "tramelo-cli";

}  // namespace tramelo
