#pragma once
// Grouping a capture folder by content: every file moves into a sub-folder named after the MD5
// digest of its content, so identical captures end up together.

#include "sniffer/organizer/capture_tree.h"

#include "suite/cancel_token.h"
#include "suite/error.h"

#include <functional>
#include <string>

namespace vantel {

/// A grouping that had to stop; what() is the user's text. Files already moved stay moved.
class GroupingError : public suite::Error {
public:
    using suite::Error::Error;
};

struct GroupingResult {
    int files = 0;    // files listed under a digest, moved or not (skipped entries are not)
    int created = 0;  // digest folders made by this run
};

/// Called with (0, total) before the first file when there is at least one (the window shows
/// the hourglass and drops its recount flag), then after each file with the count done.
using GroupingProgress = std::function<void(int done, int total)>;

/// The number of capture files directly in the folder text (see ListCaptureFiles); 0 for "".
int CountCaptureFiles(const std::string& folderText);

/// Gauge position: integer part of done × 100 / total; 100 for an empty folder.
int ProgressPercent(int done, int total);

/// "%d files to process", shown when the organizer opens.
std::string FilesToProcessText(int count);

/// "%d Files - %d New", shown after a grouping.
std::string GroupingSummaryText(const GroupingResult& result);

/// Groups the folder's files by MD5 and fills the tree (cleared first, sorted at the end).
/// Only regular files are read, never through a link and never waiting on a pipe; anything
/// else, and a file named like its own digest folder, stays where it is and is listed in
/// tree.skipped with the reason. Files move only into real folders inside the organised one.
/// A file whose move fails stays where it is, listed under its digest with the reason, and
/// counts. Throws GroupingError when the folder text is empty, the folder cannot be opened, a
/// digest folder cannot be created or a file cannot be read; the tree then keeps what was added
/// so far, unsorted. Throws suite::OperationCancelled soon after `cancel` is cancelled, even in the
/// middle of a large file.
GroupingResult GroupByMd5(const std::string& folderText, CaptureTree& tree,
                          const GroupingProgress& progress = {},
                          const suite::CancelToken* cancel = nullptr);

}  // namespace vantel
