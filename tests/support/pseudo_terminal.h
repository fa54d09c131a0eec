#pragma once
// A pseudo-terminal for tests of what programs show on a user's terminal: the program writes
// to the terminal end (isatty is true there, and it has a width), the test reads the master end.

#include <utility>

namespace suite::test {

/// Opens a pseudo-terminal `columns` wide whose output passes unchanged (no "\r\n" for "\n");
/// returns {master, terminal}, both close-on-exec, for the caller to close. Throws
/// std::runtime_error when none can be opened.
std::pair<int, int> OpenPseudoTerminal(int columns);

}  // namespace suite::test
