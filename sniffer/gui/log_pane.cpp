/*
 * Keeps two views and an index of where each event lies in the log's stream. Each batch goes to
 * the whole view and the index first, then through the filter to the filtered view, unless a
 * search is running. A search works on a snapshot; when it ends, its result replaces the filtered
 * text and CatchUp adds the events that came later. Positions are stream positions, so a buffer
 * offset is the position minus the buffer's Origin().
 */
#include "sniffer/gui/log_pane.h"

#include "sniffer/gui/log_view.h"

#include <wx/sizer.h>

namespace vantel {

LogPane::LogPane(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    whole_ = new LogView(this);
    filtered_ = new LogView(this);
    filtered_->SetName("filteredLog");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(whole_, 1, wxEXPAND);
    sizer->Add(filtered_, 1, wxEXPAND);
    SetSizer(sizer);
    filtered_->Hide();
    // The log's stream positions do not start at zero.
    events_.Clear(whole_->Buffer().Origin());
}

LogPane::~LogPane()
{
    // The search ends before the views it reads from go.
    scan_.reset();
}

void LogPane::AppendBatch(const std::string& text, const std::vector<std::size_t>& eventEnds,
                          std::size_t maxLines)
{
    if (text.empty())
        return;
    const LogBuffer& whole = whole_->Buffer();
    // Taken before the append: the batch starts where the log ends now.
    const std::uint64_t begin = whole.Origin() + whole.Size();
    whole_->AppendBatch(text, maxLines);
    events_.Appended(begin, begin + text.size(), eventEnds);
    // `whole` is a reference, so this reads the text's start after the append has dropped old
    // lines.
    events_.Trimmed(whole.TextOrigin());
    if (!Filtering())
        return;
    // During a search new events are only indexed; `shownUpTo_` stays behind and CatchUp offers
    // them later. Offering them now would put them ahead of older matches.
    if (!scanning_) {
        std::string shown;
        shown_.OfferAll(filter_, text, begin, events_.Spans(shownUpTo_), shown);
        shownUpTo_ = events_.EndNumber();
        // No line limit here: the filtered view loses lines only through DropTrimmedEvents, in
        // step with `shown_`.
        filtered_->AppendBatch(shown, 0);
    }
    DropTrimmedEvents();
}

void LogPane::DropTrimmedEvents()
{
    const std::size_t lines = shown_.DropBefore(whole_->Buffer().TextOrigin());
    if (lines > 0)
        filtered_->DropFirstLines(lines);
}

void LogPane::ClearLog()
{
    whole_->ClearLog();
    events_.Clear(whole_->Buffer().Origin());
    shownUpTo_ = events_.EndNumber();
    // The search reads a snapshot of the text just cleared, so its result would bring old events
    // back. With `scanning_` off, the next batch is matched directly.
    if (scanning_) {
        scan_.reset();
        scanning_ = false;
    }
    shown_.Clear();
    filtered_->ClearLog();
    ++shownGeneration_;
}

void LogPane::CutSelection()
{
    if (Filtering() || !whole_->HasSelection())
        return;
    // Origin and selection are read before the cut, which changes both the text and the selection;
    // the index needs the range as it was.
    const std::uint64_t origin = whole_->Buffer().Origin();
    const std::size_t first = whole_->SelectionStart();
    const std::size_t last = whole_->SelectionEnd();
    whole_->CutSelection();
    events_.Erased(origin + first, origin + last);
    shownUpTo_ = events_.EndNumber();
}

void LogPane::DeleteSelection()
{
    if (Filtering() || !whole_->HasSelection())
        return;
    const std::uint64_t origin = whole_->Buffer().Origin();
    const std::size_t first = whole_->SelectionStart();
    const std::size_t last = whole_->SelectionEnd();
    whole_->DeleteSelection();
    events_.Erased(origin + first, origin + last);
    shownUpTo_ = events_.EndNumber();
}

void LogPane::SetFilter(const std::string& text)
{
    LogFilter next(text);
    // An unchanged text keeps the current matches and spares a new search.
    if (next.Text() == filter_.Text())
        return;
    const bool wasFiltering = Filtering();
    filter_ = std::move(next);
    if (!Filtering()) {
        scan_.reset();
        scanning_ = false;
        shown_.Clear();
        filtered_->ReplaceText(LogBuffer());
        ++shownGeneration_;
        ShowView();
        return;
    }
    if (!wasFiltering)
        ShowView();
    Rescan();
}

void LogPane::ShowView()
{
    whole_->Show(!Filtering());
    filtered_->Show(Filtering());
    Layout();
}

void LogPane::Rescan()
{
    scan_.reset();  // a search for the text before is cancelled and waited for
    shown_.Clear();
    filtered_->ReplaceText(LogBuffer());
    ++shownGeneration_;
    scanning_ = true;

    // Both numbers describe the log as the snapshot sees it. ScanEnded uses the first to know
    // where matching must resume and the second to detect an edit.
    const std::uint64_t endNumber = events_.EndNumber();
    const std::uint64_t generation = events_.Generation();
    // The snapshot, spans and filter are captured by value, so the worker does not read members
    // that the window goes on changing.
    auto work = [whole = whole_->Snapshot(), spans = events_.Spans(events_.FirstNumber()),
                 filter = filter_](suite::CancelToken& cancel, suite::ProgressSink&) {
        return std::make_shared<FilterScan>(ScanForFilter(whole, spans, filter, cancel));
    };
    suite::WorkerTask<std::shared_ptr<FilterScan>>::Handlers handlers;
    handlers.finished = [this, endNumber,
                         generation](suite::TaskResult<std::shared_ptr<FilterScan>> result) {
        if (result.value && *result.value)
            ScanEnded(**result.value, endNumber, generation);
    };
    scan_ = std::make_unique<suite::WorkerTask<std::shared_ptr<FilterScan>>>(*this, std::move(work),
                                                                             std::move(handlers));
}

void LogPane::ScanEnded(FilterScan& scan, std::uint64_t endNumber, std::uint64_t generation)
{
    scanning_ = false;
    // Rescan destroys the task whose handler is running here, so it is deferred until the handler
    // has returned. By then the filter may have been cleared, hence the check.
    if (generation != events_.Generation()) {
        // The log was edited while it was searched: search it as it is now.
        CallAfter([this] {
            if (Filtering())
                Rescan();
        });
        return;
    }
    shown_ = std::move(scan.events);
    filtered_->ReplaceText(std::move(scan.text));
    ++shownGeneration_;
    // If the search covered events below 100 and 100 to 119 arrived meanwhile, CatchUp offers
    // those twenty. Lines trimmed during the search are dropped after that.
    shownUpTo_ = endNumber;
    CatchUp();
    DropTrimmedEvents();
    if (statusChanged_)
        statusChanged_();
}

void LogPane::CatchUp()
{
    const LogBuffer& whole = whole_->Buffer();
    std::string shown;
    for (const LogEventSpan& span : events_.Spans(shownUpTo_)) {
        // The event's text has already left the log. For the others, with an origin of 1000, a
        // span from 1200 to 1260 is read at offsets 200 to 260.
        if (span.begin < whole.TextOrigin())
            continue;
        shown_.Offer(filter_, span.begin,
                     whole.Text(static_cast<std::size_t>(span.begin - whole.Origin()),
                                static_cast<std::size_t>(span.end - whole.Origin())),
                     shown);
    }
    shownUpTo_ = events_.EndNumber();
    filtered_->AppendBatch(shown, 0);
}

std::string LogPane::FilterStatus() const
{
    if (!Filtering())
        return {};
    if (scanning_)
        return "Filtering...";
    return "Showing " + std::to_string(shown_.Count()) + " of " + std::to_string(events_.Count()) +
           " events";
}

}  // namespace vantel
