#pragma once
// Finding a text in the cells of the eight lists: labels, numbers, codes, commands and
// parameter values alike. Cells are looked at in the program's order (lists in order, rows
// from the top, columns left to right), from the cell after the current one round to the
// current one itself, so repeating a find walks through every match and comes back.
//
// Texts are Windows-1252 bytes, as the cells hold them. Without matching case, the letters
// of Windows-1252 (A-Z, the accented capitals, Š, Œ, Ž, Ÿ) match their small forms; accents
// still count (á is not a).

#include "composer/model/program_model.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace tramelo {

/// One cell of the program.
struct CellPlace {
    ListKind list = ListKind::Buttons;
    std::size_t row = 0;
    std::size_t column = 0;
    bool operator==(const CellPlace&) const = default;
};

struct FindOptions {
    bool matchCase = false;
    /// The text must stand as a word of its own: no letter, digit or "_" next to it.
    bool wholeWord = false;
    /// Towards the end of the program; backwards walks the same cells in the other order.
    bool forward = true;
};

/// Whether `cell` holds `text` under the options. An empty text is in no cell.
bool CellContains(std::string_view cell, std::string_view text, const FindOptions& options);

/// The next cell holding `text` after `from` (from the start, or the end going backwards,
/// when there is no current cell); `from` itself is looked at last. Cells drawn as buttons
/// hold no text and are never found. None when no cell holds the text.
std::optional<CellPlace> FindInProgram(const ProgramModel& program, std::string_view text,
                                       std::optional<CellPlace> from, const FindOptions& options);

}  // namespace tramelo
