#pragma once
// The log's budget: how many of its newest lines the main window keeps, and the line that
// tells the user how many older ones went. A flood of traffic must never grow the window
// without bound; the capture files still hold every payload.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vantel {

/// The head line of a trimmed log: "---- 1234 older lines removed: the log keeps the last
/// 1000000 lines".
std::string DroppedLinesNotice(std::uint64_t dropped, std::size_t kept);

/// Hands memory the process freed back to the system, so that clearing a large log shows in
/// the process's size at once.
void ReturnFreedMemory();

}  // namespace vantel
