#pragma once
// A small modal window that shows how far long work is while it runs on a worker: the work's
// latest text, a gauge, the time left, and a button that cancels. The window and its parent
// keep painting because the work never runs on the window thread.

#include "suite/gui/worker_task.h"

#include <wx/string.h>

class wxWindow;

struct ProgressWindowOptions {
    wxString title;        // caption
    wxString initialText;  // shown before the first report
    wxString cancelLabel = "Cancelar";
    wxString cancellingText = "Cancelando...";
    wxString timeLeftLabel = "Tiempo restante";
    bool cancellable = true;
    bool showTimeLeft = true;  // estimated from done/total and the time so far
};

/// The window's name; the test harness lets windows of this name through instead of recording
/// them as boxes the user must answer.
inline constexpr const char* ProgressWindowName = "suite_progress_window";

/// Shows the progress window over `parent` while `work` runs and returns when the work has
/// ended. A cancel (button, Escape or the close box) asks the work to stop and waits for it.
TaskResult RunWithProgress(wxWindow* parent, const ProgressWindowOptions& options,
                           WorkerTask::Work work);

/// "1 min 40 s", "35 s", "2 h 5 min": a duration as the progress window and status bars say it.
wxString FormatDuration(double seconds);
