/*
 * Groups the files of the chosen folder by digest and shows the outcome as a tree, a status line
 * and a gauge. StartGrouping reads the folder from the picker and gives a worker its own copy; the
 * worker fills a GroupingRun, and the finished handler passes it to ShowTree. The `recount_` flag
 * links the steps: a run that met files clears it, so its summary outlives hiding the window, and
 * ResetAndClose sets it again. Closing the window keeps the result and a running grouping, while
 * Done and Escape cancel and wipe both.
 */
#include "sniffer/gui/dialogs/organizer_window.h"

#include "sniffer/engine/sniffer_settings.h"
#include "sniffer/organizer/capture_folder.h"
#include "sniffer/organizer/capture_grouper.h"
#include "suite/gui/messages.h"
#include "suite/gui/path_choosers.h"
#include "suite/gui/utf8_text.h"
#include "suite/gui/worker_task.h"

#include <wx/button.h>
#include <wx/filepicker.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/treectrl.h>

namespace vantel {

namespace {

// Reads the text field rather than the picker's stored path, so a folder typed by hand counts as
// it stands. The result is in the file-name encoding; turning it back into a wxString takes
// wxConvFileName, not UTF-8.
std::string FolderText(const wxDirPickerCtrl* picker)
{
    return std::string(picker->GetTextCtrlValue().fn_str());
}

// Passes the grouping's reports on to the window and notes whether any came: the grouping
// reports only for a folder that held files.
class ReportsSeen : public suite::ProgressSink {
public:
    // Keeps references only, so the sink and the flag must outlive this object. In StartGrouping
    // the flag is `hadFiles` of the run being built.
    ReportsSeen(suite::ProgressSink& window, bool& seen) : window_(window), seen_(seen) {}
    void Report(const suite::Progress& progress) override
    {
        seen_ = true;
        window_.Report(progress);
    }

private:
    suite::ProgressSink& window_;
    bool& seen_;
};

}  // namespace

// What one grouping leaves for the window: the tree as far as it got, whether the folder held
// any file (the window then stops recounting on show), and the summary, or why the grouping
// stopped part-way.
struct OrganizerWindow::GroupingRun {
    CaptureTree tree;
    bool hadFiles = false;
    // Empty when the grouping stopped with a GroupingError; `failure` then holds the reason. The
    // finished handler tells the two endings apart by this field alone.
    std::optional<GroupingResult> result;
    std::string failure;
};

OrganizerWindow::OrganizerWindow(wxWindow* parent, SnifferSettings* settings)
    : wxFrame(parent, wxID_ANY, "Vantel Capture Organizer", wxDefaultPosition, wxSize(560, 420))
{
    // `settings` is used only inside the constructor and not kept, so it may be null and need not
    // outlive the call.
    std::string start = settings ? settings->captureFolder : std::string();
    if (start.empty()) {
        start = DefaultCaptureFolder();
        if (settings)
            settings->captureFolder = start;
    }
    const wxString folder(start.c_str(), *wxConvFileName);

    auto* panel = new wxPanel(this);
    folder_ = new suite::FolderPicker(panel, folder, "Folder to organize", "folder");
    tree_ = new wxTreeCtrl(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxTR_DEFAULT_STYLE | wxTR_HAS_BUTTONS | wxTR_SINGLE, wxDefaultValidator,
                           "tree");
    tree_->SetIndent(19);
    group_ = new wxButton(panel, wxID_ANY, "Group by MD5 hash");
    auto* done = new wxButton(panel, wxID_ANY, "Done");

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(group_);
    buttons->AddStretchSpacer();
    buttons->Add(done);
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(folder_, 0, wxEXPAND | wxALL, 6);
    layout->Add(tree_, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
    layout->Add(buttons, 0, wxEXPAND | wxALL, 6);
    panel->SetSizer(layout);

    wxStatusBar* status = CreateStatusBar(2);
    const int widths[] = {200, -1};
    // The first field is fixed at 200 pixels for the text; -1 gives the second one, where the
    // gauge sits, all the remaining width.
    status->SetStatusWidths(2, widths);
    const int styles[] = {wxSB_NORMAL, wxSB_NORMAL};
    status->SetStatusStyles(2, styles);
    gauge_ = new wxGauge(status, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize,
                         wxGA_HORIZONTAL | wxGA_SMOOTH, wxDefaultValidator, "gauge");
    // The gauge is a plain child of the status bar, which does not lay out its children, so it is
    // moved into its field at each resize. Skip lets the bar do its own resizing too.
    status->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        PlaceGauge();
        event.Skip();
    });
    PlaceGauge();
    SetMinSize(wxSize(420, 300));
    CentreOnParent();

    group_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StartGrouping(); });
    done->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ResetAndClose(); });
    // The hook sees keys before the focused control does, so Escape works from the tree and the
    // folder field alike. Without Skip the controls would get no other key.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            ResetAndClose();
        else
            event.Skip();
    });
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        // The event comes for hiding as well as showing; only showing may count files.
        if (event.IsShown())
            CountFilesIfAsked();
        event.Skip();
    });
    // Closing keeps the window and its result for the next "Organize Captures...".
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        // A close that cannot be vetoed has to destroy the window, which the default handler does
        // once the event is skipped.
        if (!event.CanVeto()) {
            event.Skip();
            return;
        }
        event.Veto();
        Hide();
    });
}

OrganizerWindow::~OrganizerWindow() = default;

bool OrganizerWindow::IsGrouping() const
{
    // The pointer is null until the first grouping and afterwards keeps the last task, finished or
    // not, so both conditions are needed.
    return grouping_ && grouping_->IsRunning();
}

void OrganizerWindow::PlaceGauge()
{
    wxRect field;
    // Deflate takes 2 pixels off each side: a field of 300 by 20 gives a gauge of 296 by 16.
    if (GetStatusBar()->GetFieldRect(1, field))
        gauge_->SetSize(field.Deflate(2));
}

void OrganizerWindow::CountFilesIfAsked()
{
    // After a grouping that met files, field 0 holds its summary, which a new count would
    // overwrite.
    if (!recount_)
        return;
    const std::string folder = FolderWithSeparator(FolderText(folder_));
    SetStatusText(wxString::FromUTF8(FilesToProcessText(CountCaptureFiles(folder))), 0);
}

void OrganizerWindow::StartGrouping()
{
    // ResetAndClose enables the button without waiting for the cancelled run, so a click can come
    // while that run is still ending. Such a click is ignored.
    if (IsGrouping())
        return;
    tree_->DeleteAllItems();
    SetStatusText(wxEmptyString, 0);
    gauge_->SetValue(0);

    const std::string folder = FolderText(folder_);
    // Captures the folder text by value and not `this`: the worker must not touch the window or
    // its controls, which belong to the GUI thread.
    auto work = [folder](suite::CancelToken& cancel, suite::ProgressSink& progress) {
        GroupingRun run;
        ReportsSeen seen(progress, run.hadFiles);
        // Only GroupingError carries a partial tree. Any other exception leaves the function
        // without a GroupingRun, and the finished handler then has no value to show.
        try {
            GroupingResult result = GroupByMd5(folder, cancel, seen);
            // The tree moves out before the rest of the result does, so from here on it is
            // `run.tree` that holds it; the one inside `run.result` is left moved-from.
            run.tree = std::move(result.tree);
            run.result = std::move(result);
        } catch (const GroupingError& error) {
            // The files moved so far stay moved: the tree shows them beside the failure.
            run.tree = error.Grouped();
            run.failure = error.what();
        }
        return run;
    };
    suite::WorkerTask<GroupingRun>::Handlers handlers;
    handlers.progress = [this](const suite::Progress& progress) {
        // Without a total there is no percentage to work out, and the gauge stays where it is. Its
        // range is 100, set at creation.
        if (progress.total > 0)
            gauge_->SetValue(
                ProgressPercent(static_cast<int>(progress.done), static_cast<int>(progress.total)));
    };
    handlers.finished = [this](suite::TaskResult<GroupingRun> ended) {
        // Cursor and button are restored before the outcome is looked at, so each path below
        // leaves the window ready for another run.
        SetCursor(wxNullCursor);
        group_->Enable();
        // Without a value only a failure gets a message; a cancelled run ends silently. The tree
        // stays empty, as StartGrouping cleared it.
        if (!ended.value) {
            if (ended.outcome == suite::TaskOutcome::Failed)
                suite::ShowMessage({.text = suite::ToWx(ended.error),
                                    .title = "Vantel",
                                    .icon = suite::MessageIcon::Error,
                                    .owner = this});
            return;
        }
        const GroupingRun& run = *ended.value;
        if (run.hadFiles)
            recount_ = false;
        // Comes before the message box, so that after a failure the user already sees which files
        // were moved while reading why it stopped.
        ShowTree(run.tree);
        if (run.result) {
            SetStatusText(wxString::FromUTF8(GroupingSummaryText(*run.result)), 0);
            gauge_->SetValue(100);
        } else {
            suite::ShowMessage({.text = suite::ToWx(run.failure),
                                .title = "Vantel",
                                .icon = suite::MessageIcon::Error,
                                .owner = this});
        }
    };
    // The finished handler undoes both the disabled button and the busy cursor, so they are set
    // before the task exists. Assigning the new task destroys the previous one, which the check at
    // the top has found not running.
    group_->Disable();
    SetCursor(wxCursor(wxCURSOR_ARROWWAIT));
    grouping_ = std::make_unique<suite::WorkerTask<GroupingRun>>(*this, std::move(work),
                                                                 std::move(handlers));
}

// Builds one branch per digest under the folder. Skipped files have no digest and hang directly
// from the root, ahead of the branches.
void OrganizerWindow::ShowTree(const CaptureTree& tree)
{
    tree_->DeleteAllItems();
    if (tree.root.empty())
        return;
    // File names and the root go through the file-name conversion because they need not be valid
    // UTF-8, for which FromUTF8 would give an empty text. Digests and problem texts are read as
    // UTF-8.
    const wxTreeItemId root = tree_->AddRoot(wxString(tree.root.c_str(), *wxConvFileName));
    for (const CaptureFileNode& file : tree.skipped)
        tree_->AppendItem(root, wxString(file.name.c_str(), *wxConvFileName) +
                                    " (not moved: " + wxString::FromUTF8(file.moveProblem) + ")");
    for (const DigestNode& digest : tree.digests) {
        const wxTreeItemId node = tree_->AppendItem(root, wxString::FromUTF8(digest.digest));
        if (digest.created)
            tree_->SetItemBold(node);
        for (const CaptureFileNode& file : digest.files) {
            wxString text(file.name.c_str(), *wxConvFileName);
            // A file that stayed behind is still listed under its digest: "a.cap" with the problem
            // "in use" reads "a.cap (not moved: in use)".
            if (!file.moveProblem.empty())
                text += " (not moved: " + wxString::FromUTF8(file.moveProblem) + ")";
            tree_->AppendItem(node, text);
        }
        tree_->Expand(node);
    }
    tree_->Expand(root);
}

void OrganizerWindow::ResetAndClose()
{
    // A running grouping is asked to stop but not waited for: the window (and the main window
    // with it) never hangs on a slow disk. Its end is ignored; files moved stay moved.
    if (grouping_)
        grouping_->Cancel();
    // Puts back here what the finished handler would restore, since the window does not wait for
    // the cancelled run.
    SetCursor(wxNullCursor);
    group_->Enable();
    gauge_->SetValue(0);
    tree_->DeleteAllItems();
    // The next showing counts the files afresh, and that count replaces the old summary in the
    // status bar.
    recount_ = true;
    Hide();
}

}  // namespace vantel
