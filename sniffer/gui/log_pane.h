#pragma once
// The log area of the main window: the whole log, or, while the display filter holds text, only
// the events whose lines contain it. The whole log goes on growing (and losing its oldest lines
// to the budget) behind the filtered view; Save to File and Print read it, and clearing the filter
// shows it again where it was scrolled.
//
// New events are matched as they arrive, one batch at a time. A new filter text searches the log
// already held on a worker, so a log of a million lines never stalls the window; events arriving
// meanwhile are matched when that search ends.

#include "sniffer/logbuffer/filtered_events.h"
#include "sniffer/logbuffer/log_event_index.h"
#include "sniffer/logbuffer/log_filter.h"
#include "suite/gui/worker_task.h"

#include <wx/panel.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vantel {

class LogView;

class LogPane : public wxPanel {
public:
    explicit LogPane(wxWindow* parent);
    ~LogPane() override;

    /// The whole log, shown or not.
    LogView& Whole() { return *whole_; }
    /// The filtered view (hidden while no filter is set).
    LogView& Filtered() { return *filtered_; }
    /// The view the user sees.
    LogView& Shown() { return Filtering() ? *filtered_ : *whole_; }
    bool Filtering() const { return !filter_.Empty(); }

    /// Appends whole lines; `eventEnds` says where in `text` each event ends. The whole log keeps
    /// at most `maxLines` lines (0: all), and the filtered view loses the events it loses.
    void AppendBatch(const std::string& text, const std::vector<std::size_t>& eventEnds,
                     std::size_t maxLines);
    void ClearLog();
    /// Cut and Delete edit the whole log; the filtered view is a reading of it, so while a filter
    /// is set they do nothing.
    void CutSelection();
    void DeleteSelection();

    /// The filter text; empty shows the whole log.
    void SetFilter(const std::string& text);
    /// "Showing 3 of 120 events", or "Filtering..." while the log held is searched; empty
    /// without a filter.
    std::string FilterStatus() const;
    /// Called when the filter status changes on its own (a search of the log ended).
    void OnFilterStatusChanged(std::function<void()> changed)
    {
        statusChanged_ = std::move(changed);
    }
    /// Changes whenever the shown text is replaced or cleared: positions found in it before
    /// are void.
    std::uint64_t ShownTextGeneration() const { return shownGeneration_; }
    /// True while the log held is searched for a new filter text.
    bool IsScanning() const { return scanning_; }

private:
    void Rescan();
    void ScanEnded(FilterScan& scan, std::uint64_t endNumber, std::uint64_t generation);
    /// Offers the events from `shownUpTo_` on, reading them from the whole log.
    void CatchUp();
    void DropTrimmedEvents();
    void ShowView();

    LogView* whole_ = nullptr;
    LogView* filtered_ = nullptr;
    LogEventIndex events_;
    LogFilter filter_;
    FilteredEvents shown_;
    std::uint64_t shownUpTo_ = 0;  ///< events numbered below this were offered to the filter
    std::uint64_t shownGeneration_ = 0;
    bool scanning_ = false;
    std::unique_ptr<suite::WorkerTask<std::shared_ptr<FilterScan>>> scan_;
    std::function<void()> statusChanged_;
};

}  // namespace vantel
