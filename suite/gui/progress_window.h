#pragma once
// A small modal window that shows how far long work is while it runs on a worker: the work's
// latest text, a gauge, the time left, and a button that cancels. The window and its parent
// keep painting because the work never runs on the window thread.

#include "suite/gui/worker_task.h"

#include <wx/string.h>

#include <optional>
#include <type_traits>
#include <utility>

class wxWindow;

namespace suite {

struct ProgressWindowOptions {
    wxString title;        // caption
    wxString initialText;  // shown before the first report
    wxString cancelLabel = "Cancelar";
    wxString cancellingText = "Cancelando...";
    wxString timeLeftLabel = "Tiempo restante";
    bool cancellable = true;
    bool showTimeLeft = true;  // estimated from done/total and the time so far
    /// Names the work in an internal-error message ("Grabar en el controlador"); empty: the
    /// caption.
    wxString operation{};
};

/// The window's name; the test harness lets windows of this name through instead of recording
/// them as boxes the user must answer.
inline constexpr const char* ProgressWindowName = "suite_progress_window";

/// The progress window for work whose result (if any) the caller keeps itself.
TaskResult<> RunWithProgressWindow(wxWindow* parent, const ProgressWindowOptions& options,
                                   WorkerTask<>::Work work);

/// Shows the progress window over `parent` while `work` runs and returns when the work has
/// ended, with what the work returned when it was Done. A cancel (button, Escape or the close
/// box) asks the work to stop and waits for it.
template <typename Work>
auto RunWithProgress(wxWindow* parent, const ProgressWindowOptions& options, Work work)
    -> TaskResult<std::invoke_result_t<Work&, CancelToken&, ProgressSink&>>
{
    using Value = std::invoke_result_t<Work&, CancelToken&, ProgressSink&>;
    if constexpr (std::is_void_v<Value>) {
        return RunWithProgressWindow(parent, options, std::move(work));
    } else {
        // The window is modal until the work has ended, so the value outlives the worker.
        std::optional<Value> value;
        TaskResult<> ended = RunWithProgressWindow(
            parent, options, [&value, &work](CancelToken& cancel, ProgressSink& progress) {
                value.emplace(work(cancel, progress));
            });
        TaskResult<Value> result;
        result.outcome = ended.outcome;
        result.error = std::move(ended.error);
        result.internalError = ended.internalError;
        if (ended.outcome == TaskOutcome::Done)
            result.value = std::move(value);
        return result;
    }
}

/// "1 min 40 s", "35 s", "2 h 5 min": a duration as the progress window and status bars say it.
wxString FormatDuration(double seconds);

}  // namespace suite
