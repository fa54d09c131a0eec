#pragma once
// `vantel-cli group FOLDER`: the capture organizer from the command line.

#include "sniffer/organizer/capture_tree.h"

#include "suite/cancel_token.h"
#include "suite/command_arguments.h"
#include "suite/terminal_progress.h"

#include <ostream>
#include <string>

namespace vantel {

/// How `vantel-cli group` shows its progress: how many files a second are grouped.
suite::TerminalProgressOptions GroupProgressOptions();

/// Runs the organizer on the folder named in the arguments (after "group"; no options) with
/// its progress on `progress`, and prints the tree and the summary to out, problems to err.
/// Returns 0 when every file went into its digest folder, 1 when the grouping stopped or a
/// file stayed where it was, 130 when `cancel` stopped it (the files grouped by then stay in
/// their digest folders). Throws suite::UsageError unless exactly one folder is named.
int RunGroupCommand(const suite::CommandArguments& arguments, suite::CancelToken& cancel,
                    suite::TerminalProgress& progress, std::ostream& out, std::ostream& err);

/// The tree as indented text: the root, each digest ("(new)" when this run made its folder),
/// each file name ("(not moved: reason)" when it stayed in the folder).
std::string CaptureTreeText(const CaptureTree& tree);

/// The command's help text, as --help prints it.
const char* GroupCommandUsage();

}  // namespace vantel
