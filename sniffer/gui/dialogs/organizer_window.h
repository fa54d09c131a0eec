#pragma once
// The capture organizer window: a folder, the "Group by MD5 hash" command that moves every file
// of it into a sub-folder named after its content's MD5 digest, and the result as a tree. The
// grouping runs on a worker, so a folder of many large captures never freezes the window.

#include "suite/gui/worker_task.h"

#include <wx/frame.h>

#include <memory>

class wxButton;
class wxDirPickerCtrl;
class wxGauge;
class wxTreeCtrl;

namespace vantel {

struct SnifferSettings;
struct CaptureTree;

class OrganizerWindow : public wxFrame {
public:
    /// The folder starts as the capture folder of the settings; when there are none or it is
    /// empty, as the user's default capture folder (DefaultCaptureFolder), which then becomes
    /// the setting (the listener saves there too).
    explicit OrganizerWindow(wxWindow* parent, SnifferSettings* settings = nullptr);
    ~OrganizerWindow() override;

    /// True while a grouping runs.
    bool IsGrouping() const;

private:
    struct GroupingRun;

    void CountFilesIfAsked();
    void StartGrouping();
    void ResetAndClose();
    void ShowTree(const CaptureTree& tree);
    void PlaceGauge();

    wxDirPickerCtrl* folder_ = nullptr;
    wxTreeCtrl* tree_ = nullptr;
    wxButton* group_ = nullptr;
    wxGauge* gauge_ = nullptr;
    bool recount_ = true;  ///< the file count is shown again the next time the window is shown
    std::unique_ptr<suite::WorkerTask<GroupingRun>> grouping_;
};

}  // namespace vantel
