#pragma once
// Reading a program file and running every list's checks, as the window program does before it
// saves, writes or tests: the findings go to standard error with the program's own messages.

#include "composer/model/program_model.h"

#include <ostream>
#include <string>

namespace tramelo {

/// Reads `file` into `model` (cleared first) and checks it. Reports to `errors` every
/// unreadable line, the first failing cell (list title, 1-based row, column) and the first raw
/// code the controller would refuse. Returns true when the program is whole and valid; a file
/// that cannot be read counts as invalid.
bool ReadCheckedProgram(const std::string& file, ProgramModel& model, std::ostream& errors);

}  // namespace tramelo
