#pragma once
// `vantel-cli group FOLDER`: the capture organizer from the command line.

#include "sniffer/organizer/capture_tree.h"

#include <ostream>
#include <string>
#include <vector>

namespace vantel {

/// Runs the organizer on the folder named in args (the words after "group") and prints the
/// tree and the summary to out, problems to err. Returns 0 when every file went into its digest
/// folder, 1 when the grouping stopped or a file stayed where it was, 2 for a usage error.
int RunGroupCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// The tree as indented text: the root, each digest ("(new)" when this run made its folder),
/// each file name ("(not moved: reason)" when it stayed in the folder).
std::string CaptureTreeText(const CaptureTree& tree);

/// The command's help text, as --help prints it.
const char* GroupCommandUsage();

}  // namespace vantel
