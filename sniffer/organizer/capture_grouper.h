#pragma once
// Grouping a capture folder by content: every file moves into a sub-folder named after the MD5
// digest of its content, so identical captures end up together.

#include "sniffer/organizer/capture_tree.h"

#include "suite/cancel_token.h"
#include "suite/error.h"
#include "suite/progress.h"

#include <string>
#include <utility>

namespace vantel {

/// A grouping that had to stop; what() is the user's text. Files already moved stay moved;
/// Grouped() holds what was added to the tree before the stop, unsorted.
class GroupingError : public suite::Error {
public:
    explicit GroupingError(const std::string& text, CaptureTree grouped = {})
        : suite::Error(text), grouped_(std::move(grouped))
    {}
    [[nodiscard]] const CaptureTree& Grouped() const { return grouped_; }

private:
    CaptureTree grouped_;
};

struct GroupingResult {
    CaptureTree tree;  // sorted
    int files = 0;     // files listed under a digest, moved or not (skipped entries are not)
    int created = 0;   // digest folders made by this run
};

/// The number of capture files directly in the folder text (see ListCaptureFiles); 0 for "".
int CountCaptureFiles(const std::string& folderText);

/// Gauge position: integer part of done × 100 / total; 100 for an empty folder.
int ProgressPercent(int done, int total);

/// "%d files to process", shown when the organizer opens.
std::string FilesToProcessText(int count);

/// "%d Files - %d New", shown after a grouping.
std::string GroupingSummaryText(const GroupingResult& result);

/// Groups the folder's files by MD5 and returns the tree of what it did. Only regular files are
/// read, never through a link and never waiting on a pipe; anything else, and a file named like its
/// own digest folder, stays where it is and is listed in tree.skipped with the reason. Files move
/// only into real folders inside the organised one. A file whose move fails stays where it is,
/// listed under its digest with the reason, and counts. Reports "Grouping NAME" before each file
/// and again after each megabyte of a large one (done: files before it; total: the files listed
/// when it started), and "Grouping finished" after the last; nothing for a folder without files.
/// Throws GroupingError when the folder text is empty, the folder cannot be opened, a digest folder
/// cannot be created or a file cannot be read. Throws suite::OperationCancelled soon after `cancel`
/// is cancelled, even in the middle of a large file; the file being read then stays where it was,
/// and those before it stay moved.
GroupingResult GroupByMd5(const std::string& folderText, suite::CancelToken& cancel,
                          suite::ProgressSink& progress);

}  // namespace vantel
