#include "sniffer/organizer/group_command.h"

#include "sniffer/organizer/capture_grouper.h"

#include "suite/command_line.h"

#include <filesystem>
#include <system_error>

namespace vantel {

namespace {

constexpr const char* kUsage =
    "Usage: vantel-cli group FOLDER\n"
    "Moves every file directly in FOLDER into a sub-folder named after the MD5 digest of its\n"
    "content, so identical captures end up together, and prints the resulting tree.\n"
    "A file of the same name already in its digest folder is left where it is.\n"
    "Exit status: 0 all files grouped, 1 a file stayed or the grouping stopped, 2 usage error.\n";

}  // namespace

std::string CaptureTreeText(const CaptureTree& tree)
{
    std::string text = tree.root + "\n";
    for (const DigestNode& node : tree.digests) {
        text += "  " + node.digest + (node.created ? " (new)" : "") + "\n";
        for (const CaptureFileNode& file : node.files) {
            text += "    " + file.name;
            if (!file.moveProblem.empty())
                text += " (not moved: " + file.moveProblem + ")";
            text += "\n";
        }
    }
    return text;
}

int RunGroupCommand(const suite::CommandArguments& arguments, std::ostream& out, std::ostream& err)
{
    const std::string& folder = arguments.Operands(1)[0];
    if (folder.empty())
        throw suite::UsageError("the folder name is empty");
    std::error_code error;
    if (!std::filesystem::is_directory(std::filesystem::path(folder), error)) {
        err << "vantel-cli group: no such folder: " << folder << "\n";
        return suite::ExitFailure;
    }
    // A folder that cannot be listed would look empty to the grouping: "0 Files - 0 New" and
    // success, with every capture still where it was.
    const std::filesystem::directory_iterator listing{std::filesystem::path(folder), error};
    if (error) {
        err << "vantel-cli group: cannot read folder " << folder << ": " << error.message() << "\n";
        return 1;
    }

    CaptureTree tree;
    try {
        const GroupingResult result = GroupByMd5(folder, tree);
        out << CaptureTreeText(tree) << GroupingSummaryText(result) << "\n";
    } catch (const GroupingError& failure) {
        out << CaptureTreeText(tree);
        err << "vantel-cli group: " << failure.what() << "\n";
        return suite::ExitFailure;
    }

    int stayed = 0;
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
    return kUsage;
}

}  // namespace vantel
