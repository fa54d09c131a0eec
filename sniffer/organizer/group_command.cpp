/*
 * Runs the grouping of a folder by MD5 digest as a command: it checks the folder, calls
 * GroupByMd5, prints the resulting tree and turns the outcome into an exit status. The tree goes
 * to `out`, even when the grouping breaks off with a GroupingError, and problems go to `err`. Once
 * the grouping has ended, the progress display is finished before anything is printed. One file
 * left in place is enough for a failure status.
 */
#include "sniffer/organizer/group_command.h"

#include "sniffer/organizer/capture_grouper.h"

#include "suite/command_line.h"
#include "suite/printable_text.h"

#include <filesystem>
#include <system_error>

namespace vantel {

namespace {

constexpr const char* UsageText =
    "Usage: vantel-cli group FOLDER\n"
    "Moves every file directly in FOLDER into a sub-folder named after the MD5 digest of its\n"
    "content, so identical captures end up together, and prints the resulting tree.\n"
    "A file of the same name already in its digest folder is left where it is, and so is\n"
    "anything that is not a regular file (a link, a pipe, a device).\n"
    "Progress goes to standard error. Ctrl+C stops the grouping, never in the middle of a\n"
    "move; the files grouped by then stay in their digest folders.\n"
    "Exit status: 0 all files grouped, 1 a file stayed or the grouping stopped, 2 usage error,\n"
    "130 cancelled by Ctrl+C.\n";

}  // namespace

namespace {

// Names come from whoever wrote into the folder: their control bytes must not act on the
// terminal.
std::string FileLine(const std::string& indent, const CaptureFileNode& file)
{
    std::string line = indent + suite::EscapeControlCharacters(file.name);
    // Skipped entries and files that stayed despite having a digest both keep their reason in
    // moveProblem, so one test serves both lists.
    if (!file.moveProblem.empty())
        line += " (not moved: " + file.moveProblem + ")";
    return line + "\n";
}

}  // namespace

// The root stands at the margin, skipped entries and digests two blanks in, files four. Nodes are
// printed in the order the tree holds them; nothing is sorted here.
std::string CaptureTreeText(const CaptureTree& tree)
{
    std::string text = suite::EscapeControlCharacters(tree.root) + "\n";
    for (const CaptureFileNode& file : tree.skipped)
        text += FileLine("  ", file);
    for (const DigestNode& node : tree.digests) {
        text += "  " + node.digest + (node.created ? " (new)" : "") + "\n";
        for (const CaptureFileNode& file : node.files)
            text += FileLine("    ", file);
    }
    return text;
}

suite::TerminalProgressOptions GroupProgressOptions()
{
    suite::TerminalProgressOptions options;
    options.timeLeftLabel = "{} left";
    options.rate = suite::ProgressRate::Items;
    options.rateItemName = "files";
    return options;
}

int RunGroupCommand(const suite::CommandArguments& arguments, suite::CancelToken& cancel,
                    suite::TerminalProgress& progress, std::ostream& out, std::ostream& err)
{
    const std::string& folder = arguments.Operands(1)[0];
    // Caught apart from the check below so that an empty name counts as a usage error, not as a
    // missing folder.
    if (folder.empty())
        throw suite::UsageError("the folder name is empty");
    std::error_code error;
    // This overload reports through the error code instead of throwing, so a missing path, a plain
    // file and a path that cannot be examined all end here.
    if (!std::filesystem::is_directory(std::filesystem::path(folder), error)) {
        err << "vantel-cli group: no such folder: " << suite::EscapeControlCharacters(folder)
            << "\n";
        return suite::ExitFailure;
    }
    // A folder that cannot be listed would look empty to the grouping: "0 Files - 0 New" and
    // success, with every capture still where it was.
    const std::filesystem::directory_iterator listing{std::filesystem::path(folder), error};
    if (error) {
        err << "vantel-cli group: cannot read folder " << suite::EscapeControlCharacters(folder)
            << ": " << error.message() << "\n";
        return 1;
    }

    // Declared outside the try because the count of files that stayed reads it afterwards; both
    // handlers return, so only a completed grouping gets that far.
    CaptureTree tree;
    try {
        GroupingResult result = GroupByMd5(folder, cancel, progress);
        progress.Finish();
        tree = std::move(result.tree);
        out << CaptureTreeText(tree) << GroupingSummaryText(result) << "\n";
    } catch (const GroupingError& failure) {
        progress.Finish();
        // The exception carries the part of the tree grouped before the failure, so the user still
        // sees which files have already moved.
        out << CaptureTreeText(failure.Grouped());
        err << "vantel-cli group: " << suite::EscapeControlCharacters(failure.what()) << "\n";
        return suite::ExitFailure;
    } catch (const suite::OperationCancelled&) {
        progress.Finish();
        err << "vantel-cli group: cancelled; the files grouped so far stay in their digest "
               "folders\n";
        return suite::ExitInterrupted;
    }

    // Two skipped entries and one digest file with a moveProblem make 3, hence "3 files" and a
    // failure status.
    int stayed = static_cast<int>(tree.skipped.size());
    for (const DigestNode& node : tree.digests)
        for (const CaptureFileNode& file : node.files)
            stayed += file.moveProblem.empty() ? 0 : 1;
    if (stayed > 0) {
        err << "vantel-cli group: " << stayed << (stayed == 1 ? " file" : " files")
            << " could not be moved and stayed in the folder\n";
        return suite::ExitFailure;
    }
    return suite::ExitSuccess;
}

const char* GroupCommandUsage()
{
    return UsageText;
}

}  // namespace vantel
