#pragma once
// Rows copied and pasted as program lines, the text form of the program file: what Tramelo
// copies can go into another Tramelo or a text editor, and lines copied from a .qirp file in
// a text editor paste into their list. Texts are Windows-1252 bytes, as the lines are.

#include "composer/model/list_model.h"

#include <string>
#include <string_view>
#include <vector>

namespace tramelo {

/// The program lines of the rows (data line, then label line), in the order given, each
/// ended by a line feed.
std::string CopiedRowsText(const ListModel& list, const std::vector<std::size_t>& rows);

struct PastedRows {
    /// The rows that were pasted (new rows) or set (the fixed rows of the remote parameters
    /// and serial speeds), in order.
    std::vector<std::size_t> rows;
    /// One message per line refused: of another list, or unreadable ("Error de sintaxis: "
    /// and the line, UTF-8), in the order of the lines.
    LineMessages refused;
};

/// Reads the lines of `text` (ended by CR, LF or CR LF; empty ones skipped) into `list`:
/// its data lines become rows put in before row `at` (at the end when `at` is past the last
/// row), named after its label lines among them, numbers kept as they are. Into the remote
/// parameters and serial speeds, a line sets the values of the row it names. Lines of other
/// lists are refused. Sets the modified flag when a row was pasted or set.
PastedRows PasteRows(ListModel& list, std::string_view text, std::size_t at);

}  // namespace tramelo
