#pragma once
// `vantel-cli group FOLDER`: the capture organizer from the command line.

#include "sniffer/organizer/capture_tree.h"

#include "suite/command_arguments.h"

#include <ostream>
#include <string>

namespace vantel {

/// Runs the organizer on the folder named in the arguments (after "group"; no options) and
/// prints the tree and the summary to out, problems to err. Returns 0 when every file went
/// into its digest folder, 1 when the grouping stopped or a file stayed where it was. Throws
/// suite::UsageError unless exactly one folder is named.
int RunGroupCommand(const suite::CommandArguments& arguments, std::ostream& out, std::ostream& err);

/// The tree as indented text: the root, each digest ("(new)" when this run made its folder),
/// each file name ("(not moved: reason)" when it stayed in the folder).
std::string CaptureTreeText(const CaptureTree& tree);

/// The command's help text, as --help prints it.
const char* GroupCommandUsage();

}  // namespace vantel
