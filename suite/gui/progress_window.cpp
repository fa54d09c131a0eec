/*
 * Runs work on a worker thread behind a modal window and hands its result back to a caller that
 * waits meanwhile. Reports and the end of the work arrive as calls on the window thread, so the
 * window's fields need no lock. A cancel only changes what the window shows and asks the work to
 * stop; the modal loop ends when the work's end arrives through Finish. The time left is worked
 * out from the progress made since the first report with work done.
 */
#include "suite/gui/progress_window.h"

#include "suite/duration_text.h"
#include "suite/gui/utf8_text.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>

namespace suite {
namespace {

constexpr int GaugeRange = 1000;
constexpr int TextWidth = 360;
// While the work cannot say how far it is, the gauge moves on its own at this pace, so that
// a long wait (an erase, a learn) never looks like a hung window.
constexpr int PulseMs = 100;
constexpr int TextLines = 2;

class ProgressWindow : public wxDialog {
public:
    ProgressWindow(wxWindow* parent, const ProgressWindowOptions& options)
        : wxDialog(parent, wxID_ANY, options.title, wxDefaultPosition, wxDefaultSize,
                   wxCAPTION | (options.cancellable ? wxCLOSE_BOX : 0), ProgressWindowName),
          options_(options)
    {
        auto* column = new wxBoxSizer(wxVERTICAL);
        text_ = new wxStaticText(this, wxID_ANY, options.initialText, wxDefaultPosition,
                                 wxSize(TextWidth, -1), wxST_NO_AUTORESIZE);
        // Reports have two lines (how far, and what is under way): room for both, always, so
        // that the window does not change size with each report.
        {
            wxClientDC dc(text_);
            dc.SetFont(text_->GetFont());
            wxCoord width = 0;
            wxCoord height = 0;
            dc.GetMultiLineTextExtent(wxString::FromUTF8("Ág\nÁg"), &width, &height);
            text_->SetMinSize(wxSize(TextWidth, std::max(height, TextLines * GetCharHeight())));
        }
        gauge_ = new wxGauge(this, wxID_ANY, GaugeRange, wxDefaultPosition, wxSize(TextWidth, -1));
        timeLeft_ = new wxStaticText(this, wxID_ANY, " ", wxDefaultPosition, wxSize(TextWidth, -1),
                                     wxST_NO_AUTORESIZE);
        column->Add(text_, 0, wxALL | wxEXPAND, 10);
        column->Add(gauge_, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
        column->Add(timeLeft_, 0, wxALL | wxEXPAND, 10);
        if (options.cancellable) {
            cancel_ = new wxButton(this, wxID_CANCEL, options.cancelLabel);
            column->Add(cancel_, 0, wxALL | wxALIGN_RIGHT, 10);
            cancel_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AskToCancel(); });
        }
        SetSizerAndFit(column);
        CentreOnParent();
        // Escape and the close box would end the modal loop while the work still runs.
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { AskToCancel(); });
        // With wxID_NONE Escape does nothing; otherwise it acts as a press of the cancel button
        // and so reaches AskToCancel.
        SetEscapeId(options.cancellable ? wxID_CANCEL : wxID_NONE);
        pulse_.SetOwner(this);
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            // Once cancelling, ShowReport no longer touches the gauge, so this timer alone keeps
            // it moving.
            if (!totalKnown_ || cancelling_)
                gauge_->Pulse();
        });
        pulse_.Start(PulseMs);
    }

    void OnCancel(std::function<void()> cancel) { cancelWork_ = std::move(cancel); }

    void ShowReport(const Progress& progress)
    {
        // A report that arrives after the cancel would overwrite the cancelling text.
        if (cancelling_)
            return;
        text_->SetLabel(wxString::FromUTF8(progress.text));
        totalKnown_ = progress.total != 0;
        if (progress.total == 0) {
            gauge_->Pulse();
            timeLeft_->SetLabel(" ");
            return;
        }
        // Work that reports more than its total stays at a full gauge. With 100 done of 400 the
        // fraction is 0.25 and the gauge stands at 250 of 1000.
        const double fraction = std::min(1.0, double(progress.done) / double(progress.total));
        gauge_->SetValue(int(std::lround(fraction * GaugeRange)));
        if (options_.showTimeLeft)
            ShowTimeLeft(progress);
    }

    void Finish()
    {
        pulse_.Stop();
        EndModal(wxID_OK);
    }

private:
    void AskToCancel()
    {
        // The button, Escape and the close box all lead here, so a second request must not call
        // the work's cancel again.
        if (!options_.cancellable || cancelling_)
            return;
        cancelling_ = true;
        text_->SetLabel(options_.cancellingText);
        timeLeft_->SetLabel(" ");
        if (cancel_)
            cancel_->Disable();
        if (cancelWork_)
            cancelWork_();
    }

    void ShowTimeLeft(const Progress& progress)
    {
        using Clock = std::chrono::steady_clock;
        const auto now = Clock::now();
        // The rate is measured from the first report with work done, so that time spent
        // connecting does not count as slow work.
        if (!firstDone_ || progress.done <= firstDoneCount_) {
            // The starting point is set once. A later count at or below it only blanks the label,
            // as it gives no rate.
            if (!firstDone_ && progress.done > 0) {
                firstDone_ = now;
                firstDoneCount_ = progress.done;
            }
            timeLeft_->SetLabel(" ");
            return;
        }
        const double seconds = std::chrono::duration<double>(now - *firstDone_).count();
        const double rate = double(progress.done - firstDoneCount_) / seconds;
        // Under a second the rate is too rough to show, and with no time passed the division gives
        // infinity; the label stays as it was.
        if (seconds < 1.0 || rate <= 0)
            return;
        // If 100 were done at the start and 300 of 1000 ten seconds later, the rate is 20 a second
        // and 700 / 20 leaves 35 seconds.
        const double left = double(progress.total - std::min(progress.total, progress.done)) / rate;
        timeLeft_->SetLabel(options_.timeLeftLabel + ": " + FormatDuration(left));
    }

    ProgressWindowOptions options_;
    wxStaticText* text_ = nullptr;
    wxGauge* gauge_ = nullptr;
    wxStaticText* timeLeft_ = nullptr;
    wxButton* cancel_ = nullptr;
    std::function<void()> cancelWork_;
    // Set once and never cleared: after a cancel the window only waits for the end.
    bool cancelling_ = false;
    bool totalKnown_ = false;
    wxTimer pulse_;
    std::optional<std::chrono::steady_clock::time_point> firstDone_;
    std::uint64_t firstDoneCount_ = 0;
};

}  // namespace

TaskResult<> RunWithProgressWindow(wxWindow* parent, const ProgressWindowOptions& options,
                                   WorkerTask<>::Work work)
{
    ProgressWindow window(parent, options);
    TaskResult<> result;
    // Declared after the window and the result, so it is destroyed first: its destructor joins the
    // thread while everything the handlers refer to still exists.
    WorkerTask<> task(window, std::move(work),
                      {[&window](const Progress& progress) { window.ShowReport(progress); },
                       [&window, &result](TaskResult<> ended) {
                           result = std::move(ended);
                           window.Finish();
                       }},
                      ToUtf8(options.operation));
    // The work is already running, but its handlers and the user's cancel need the event loop,
    // which ShowModal starts only after this is set.
    window.OnCancel([&task] { task.Cancel(); });
    window.ShowModal();
    return result;
}

wxString FormatDuration(double seconds)
{
    return wxString::FromUTF8(DurationText(seconds));
}

}  // namespace suite
