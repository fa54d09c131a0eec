#pragma once
// The window-free half of learning a code from a remote control ("Aprender") in the NEC, raw
// and alias lists: the command that starts it, and what the controller's answer, or its
// failure, does to the row. The panel checks the number, sets its modified flag, talks to the
// controller and shows the messages returned here.

#include "composer/model/list_model.h"

#include <string>

namespace tramelo {

/// The learn command for a row: "N" number " L", "C" number, or "A" number " L"; empty for a
/// list that learns nothing.
std::string LearnCommand(const ListModel& list, std::size_t row);

/// After a failed learn command: an empty alias code becomes "FFFFFFFF" and an empty raw code
/// the new-row code; filled ones stay as they were. Other lists are untouched.
void ApplyLearnFailure(ListModel& list, std::size_t row);

/// Puts the controller's answer into the row. For NEC commands and aliases the answer is the
/// controller's list: every line whose first field is the letter and the row's number exactly
/// sets the code (and, for NEC, the repeat flag and frame count). For raw commands the answer
/// is the one record fetched for the number ("C" number " " digits), possibly empty.
/// Returns "Error de sintaxis: " + the answer for every answer that does not fit (UTF-8).
LineMessages ApplyLearntAnswer(ListModel& list, std::size_t row, const ProgramLines& answer);

}  // namespace tramelo
