#pragma once
// What a window program says about itself on the command line: "--version" or "--help" given
// alone are answered on standard output before the toolkit starts, so they work without a
// display (scripts, package checks, a terminal over ssh).

#include <optional>
#include <string>
#include <vector>

namespace suite {

/// For `arguments` (the program's own name not included): "NAME VERSION\n" for "--version"
/// alone, `usage` for "--help" or "-h" alone; nothing for any other command line, with which
/// the program starts as usual.
std::optional<std::string> ProgramInformationAnswer(const std::string& programName,
                                                    const std::string& usage,
                                                    const std::vector<std::string>& arguments);

}  // namespace suite
