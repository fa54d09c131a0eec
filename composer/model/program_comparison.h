#pragma once
// Whether the controller holds the program of the lists: the lines read back from it set
// against the lists, list by list. The controller keeps each list as records under their key
// (B3, N7, CTV, "R SSID"), in its own order, and gives back a raw slot whose first byte is 0xFF
// as no record at all; neither is a difference. Lines are Windows-1252; texts are UTF-8.

#include "composer/model/program_model.h"

#include <optional>
#include <string>
#include <vector>

namespace tramelo {

/// One place where the controller and the lists disagree.
struct ProgramDifference {
    ListKind list = ListKind::Buttons;
    /// The list's row (from 0); none for a record only the controller holds.
    std::optional<std::size_t> row;
    std::string programLine;     // the row's line as written; empty for a controller's extra
    std::string controllerLine;  // the controller's record; empty when it has none
};

/// A line as the controller gives it back: serial commands and remote parameters keep their
/// spaces (they are part of the value), every other line has its runs of spaces collapsed.
std::string ReadBackLine(const std::string& line);

/// The differences between the program and the lines read from the controller (read-back
/// form), lists in program order, rows in order within a list, the controller's extra
/// records after the rows of their list. Empty when they are the same.
std::vector<ProgramDifference> CompareWithController(const ProgramModel& program,
                                                     const ProgramLines& controllerLines);

/// "LISTA DE BOTONES, fila 3: ..." as the user reads it, rows counted from 1.
std::string DifferenceText(const ProgramDifference& difference);

/// The whole outcome for the user: "igual", or one line per difference.
std::string ComparisonText(const std::vector<ProgramDifference>& differences);

}  // namespace tramelo
