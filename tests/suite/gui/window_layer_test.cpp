// The window layer in a real X server: long work runs on a worker, its reports and its end
// arrive on the window thread, a window that is gone receives nothing, and the progress window
// lets its parent keep painting and can cancel.

#include "suite/error.h"
#include "suite/gui/progress_window.h"
#include "suite/gui/window_mailbox.h"
#include "suite/gui/worker_task.h"
#include "tests/support/modal_dialog_recorder.h"
#include "tests/support/ui_steps.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using suite::TaskOutcome;
using suite::TaskResult;
using suite::WorkerTask;

namespace {

// The tests' own kind of suite::Error. Work that throws it is expected to end as Failed with this
// very text, unless the task was cancelled first.
class LinkError : public suite::Error {
public:
    using suite::Error::Error;
};

// Runs on the worker and polls every 2 ms. It has no time limit, so work that calls it ends only
// if the test cancels the task or presses the cancel button.
void WaitForCancel(suite::CancelToken& cancel)
{
    while (!cancel.IsCancelled())
        std::this_thread::sleep_for(2ms);
}

}  // namespace

TEST(WorkerTask, ReportsProgressAndItsEndOnTheWindowThread)
{
    FrameGuard frame(ShowTestFrame());
    const auto windowThread = std::this_thread::get_id();
    std::vector<suite::Progress> seen;
    std::optional<TaskResult<>> ended;
    bool allOnWindowThread = true;
    // The handlers write this test's locals without a lock. That holds only because they run on
    // the window thread, the same thread that reads them below, and the test checks exactly that.
    WorkerTask<> task(
        *frame.get(),
        [](suite::CancelToken&, suite::ProgressSink& progress) {
            // Counting up from 1 makes `done` rise strictly, which the order check below needs.
            // With no pause between reports, many can pile up before the window thread gets to
            // them.
            for (std::uint64_t line = 1; line <= 2000; ++line)
                progress.Report({"Grabando: línea " + std::to_string(line), line, 2000});
        },
        {[&](const suite::Progress& progress) {
             // With `&=`, a single call on another thread leaves the flag false, whatever the
             // later calls do.
             allOnWindowThread &= std::this_thread::get_id() == windowThread;
             seen.push_back(progress);
         },
         [&](const TaskResult<>& result) {
             allOnWindowThread &= std::this_thread::get_id() == windowThread;
             ended = result;
         }});

    // ASSERT rather than EXPECT: the lines below dereference `ended`, which must not be done while
    // it is empty.
    ASSERT_TRUE(WaitUntil([&] { return ended.has_value(); }, 5000));
    EXPECT_EQ(ended->outcome, TaskOutcome::Done);
    EXPECT_FALSE(task.IsRunning());
    EXPECT_TRUE(allOnWindowThread);
    // `seen.back()` on an empty vector would be undefined, so the test stops here if no report
    // came.
    ASSERT_FALSE(seen.empty());
    // Reports may be merged, but they never go back and the last one is not lost.
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_LT(seen[i - 1].done, seen[i].done);
    EXPECT_EQ(seen.back().done, 2000u);
    EXPECT_EQ(seen.back().text, "Grabando: línea 2000");
}

TEST(WorkerTask, EndsTheWayTheWorkEnded)
{
    // `cancelFromWindow` must be true for work that calls WaitForCancel, or that work never ends.
    // `error` is the text expected in the result and is empty for every outcome but Failed.
    struct Case {
        const char* name;
        WorkerTask<>::Work work;
        bool cancelFromWindow;
        TaskOutcome outcome;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"returns", [](suite::CancelToken&, suite::ProgressSink&) {}, false, TaskOutcome::Done, ""},
        {"throws the user's text",
         [](suite::CancelToken&, suite::ProgressSink&) {
             throw LinkError("se perdió la comunicación");
         },
         false, TaskOutcome::Failed, "se perdió la comunicación"},
        {"stops on its own cancel",
         [](suite::CancelToken&, suite::ProgressSink&) { throw suite::OperationCancelled(); },
         false, TaskOutcome::Cancelled, ""},
        {"cancelled from the window",
         [](suite::CancelToken& cancel, suite::ProgressSink&) { WaitForCancel(cancel); }, true,
         TaskOutcome::Cancelled, ""},
        // A cancel that closes the port surfaces in the work as an error: still a cancel.
        {"fails after a cancel",
         [](suite::CancelToken& cancel, suite::ProgressSink&) {
             // Waiting first puts the cancel before the throw for certain. The same kind of throw
             // without a cancel is the Failed case above; here its text must not reach the result.
             WaitForCancel(cancel);
             throw LinkError("puerto cerrado");
         },
         true, TaskOutcome::Cancelled, ""},
    };
    FrameGuard frame(ShowTestFrame());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the task, so it is destroyed after it: the handler's reference stays
        // valid as long as the task lives.
        std::optional<TaskResult<>> ended;
        WorkerTask<> task(*frame.get(), c.work, {{}, [&](const TaskResult<>& result) {
                                                     ended = result;
                                                 }});
        if (c.cancelFromWindow) {
            // No race here: the work of these cases cannot return before the Cancel() on the next
            // line.
            EXPECT_TRUE(task.IsRunning());
            task.Cancel();
        }
        ASSERT_TRUE(WaitUntil([&] { return ended.has_value(); }, 5000));
        EXPECT_EQ(ended->outcome, c.outcome);
        EXPECT_EQ(ended->error, c.error);
    }
}

// The work's result reaches the window with its end, only when the work returned; a value
// that can only be moved travels too.
TEST(WorkerTask, DeliversWhatTheWorkReturnedOnlyWhenItIsDone)
{
    // The result type is a unique_ptr, so any copy on the way from the worker to the handler would
    // fail to compile.
    struct Case {
        const char* name;
        WorkerTask<std::unique_ptr<std::string>>::Work work;
        bool cancelFromWindow;
        TaskOutcome outcome;
        const char* value;  // null: no value
    };
    const std::vector<Case> cases = {
        {"returns",
         [](suite::CancelToken&, suite::ProgressSink&) {
             return std::make_unique<std::string>("COM3");
         },
         false, TaskOutcome::Done, "COM3"},
        {"throws",
         [](suite::CancelToken&, suite::ProgressSink&) -> std::unique_ptr<std::string> {
             // The return type is spelled out because a body that only throws would deduce void,
             // which does not fit a Work that must return a pointer.
             throw LinkError("puerto ocupado");
         },
         false, TaskOutcome::Failed, nullptr},
        {"returns after a cancel",
         [](suite::CancelToken& cancel, suite::ProgressSink&) {
             WaitForCancel(cancel);
             // The work returns normally here, yet its value is dropped: the cancel came first, so
             // the outcome is Cancelled and `value` stays empty.
             return std::make_unique<std::string>("a medias");
         },
         true, TaskOutcome::Cancelled, nullptr},
    };
    FrameGuard frame(ShowTestFrame());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<TaskResult<std::unique_ptr<std::string>>> ended;
        WorkerTask<std::unique_ptr<std::string>> task(
            *frame.get(), c.work, {{}, [&](TaskResult<std::unique_ptr<std::string>> result) {
                                       // The handler takes the result by value so that it can move
                                       // it out; from a const reference, as the other tests use,
                                       // the unique_ptr could not be taken.
                                       ended = std::move(result);
                                   }});
        if (c.cancelFromWindow)
            task.Cancel();
        ASSERT_TRUE(WaitUntil([&] { return ended.has_value(); }, 5000));
        EXPECT_EQ(ended->outcome, c.outcome);
        // Checks both directions: a value when one is expected, none when the work threw or was
        // cancelled. It is an ASSERT because the comparison below dereferences the value.
        ASSERT_EQ(ended->value.has_value(), c.value != nullptr);
        if (c.value) {
            // The first `*` opens the optional, the second the unique_ptr, so the strings
            // themselves are compared.
            EXPECT_EQ(**ended->value, c.value);
        }
    }

    // The progress window hands the result back the same way.
    const TaskResult<int> counted =
        suite::RunWithProgress(frame.get(), {"Vantel", "Grouping..."},
                               [](suite::CancelToken&, suite::ProgressSink&) { return 37; });
    EXPECT_EQ(counted.outcome, TaskOutcome::Done);
    // An empty optional never equals 37, so this also checks that a value came back.
    EXPECT_EQ(counted.value, 37);
}

TEST(WorkerTask, ATaskLetGoOfCancelsItsWorkAndDeliversNothingMore)
{
    FrameGuard frame(ShowTestFrame());
    // Atomic because the worker writes it while the window thread may read it; the plain variables
    // below are touched on the window thread only.
    std::atomic<bool> workSawCancel{false};
    int reportsAfterRelease = 0;
    bool released = false;
    bool finished = false;
    // Held by pointer so that the test can destroy the task while its work is still running.
    auto task = std::make_unique<WorkerTask<>>(
        *frame.get(),
        [&](suite::CancelToken& cancel, suite::ProgressSink& progress) {
            // The loop has no last step, so only the cancel that comes with the task's destruction
            // can end it.
            for (std::uint64_t step = 1; !cancel.IsCancelled(); ++step) {
                progress.Report({"paso", step, 0});
                std::this_thread::sleep_for(1ms);
            }
            workSawCancel = true;
        },
        WorkerTask<>::Handlers{
            [&](const suite::Progress&) { reportsAfterRelease += released ? 1 : 0; },
            [&](const TaskResult<>&) {
                finished = true;
            }});
    // A condition that is never true makes this a plain wait of 50 ms, in which the work starts
    // and sends reports.
    WaitUntil([] { return false; }, 50);

    task.reset();
    // Set only once reset() has returned, so a report handled before that does not count against
    // the task.
    released = true;
    // Gives a call that was still queued when the task went the chance to run and be caught by the
    // checks below.
    WaitUntil([] { return false; }, 100);

    EXPECT_TRUE(workSawCancel);
    EXPECT_EQ(reportsAfterRelease, 0);
    EXPECT_FALSE(finished);
}

TEST(WindowMailbox, DeliversToALivingWindowAndDropsCallsForOneThatIsGone)
{
    FrameGuard frame(ShowTestFrame());
    auto* living = new wxPanel(frame.get());
    auto* closing = new wxPanel(frame.get());
    const suite::WindowMailbox toLiving(*living);
    const suite::WindowMailbox toClosing(*closing);
    bool livingCalled = false;
    bool closingCalled = false;
    std::thread worker([&] {
        toLiving.Post([&] { livingCalled = true; });
        toClosing.Post([&] { closingCalled = true; });
    });
    // Joining before Destroy() fixes the order: both calls are posted while both panels exist, so
    // the one for `closing` is already on its way when its window goes.
    worker.join();
    closing->Destroy();

    WaitUntil([&] { return livingCalled; }, 1000);
    // The wait above ends as soon as the first call has run. The call for `closing` was posted
    // second, so it needs one more turn of the event loop to show whether it was dropped.
    YieldToUi();
    EXPECT_TRUE(livingCalled);
    EXPECT_FALSE(closingCalled);
}

TEST(ProgressWindow, ParentKeepsPaintingWhileTheWorkRuns)
{
    FrameGuard frame(ShowTestFrame(wxSize(400, 300)));
    auto* canvas = new wxPanel(frame.get());
    // A frame fits its only child to its client area when it handles a size event; this makes it
    // do so for the panel added after the frame was shown.
    frame->SendSizeEvent();
    int paints = 0;
    canvas->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
        // A paint handler has to create a wxPaintDC even when it draws nothing, or the area may
        // stay marked for painting.
        wxPaintDC dc(canvas);
        ++paints;
    });
    wxTimer repaint;
    // Refresh() only marks the panel as needing paint. The paint itself comes when the window
    // thread handles events, so `paints` grows during the work only if the progress window keeps
    // that loop turning.
    repaint.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { canvas->Refresh(); });
    repaint.Start(20);
    ModalDialogRecorder boxes;

    const TaskResult<> result =
        suite::RunWithProgress(frame.get(), {"Tramelo", "Buscando el controlador..."},
                               [](suite::CancelToken&, suite::ProgressSink& progress) {
                                   // 20 steps of 20 ms make at least 400 ms of work. The timer can
                                   // ask for some 20 repaints in that time; the check below wants
                                   // only 5, which leaves room for a slow machine.
                                   for (std::uint64_t line = 1; line <= 20; ++line) {
                                       std::this_thread::sleep_for(20ms);
                                       progress.Report({"línea", line, 20});
                                   }
                               });
    repaint.Stop();

    EXPECT_EQ(result.outcome, TaskOutcome::Done);
    EXPECT_GE(paints, 5) << "the parent did not repaint during 400 ms of work";
    EXPECT_TRUE(boxes.Dialogs().empty()) << "the progress window is not a box to answer";
}

TEST(ProgressWindow, ShowsTheLatestReportAndItsCancelButtonStopsTheWork)
{
    FrameGuard frame(ShowTestFrame());
    wxString shownText;
    wxTimer pressCancel;
    // RunWithProgress returns only when the work has ended, so the cancel button has to be pressed
    // from a timer set up before the call.
    pressCancel.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxWindow* window = wxWindow::FindWindowByName(suite::ProgressWindowName);
        if (window == nullptr)
            return;
        for (wxWindow* child : window->GetChildren()) {
            // Keeps the first label that is not empty and ignores any later one.
            if (auto* text = dynamic_cast<wxStaticText*>(child); text && shownText.empty())
                shownText = text->GetLabel();
        }
        // This press is what lets WaitForCancel return on the worker.
        if (wxButton* cancel = FindButton(window, "Cancelar"))
            PressButton(cancel);
    });
    pressCancel.StartOnce(150);
    std::atomic<bool> workSawCancel{false};

    const auto started = std::chrono::steady_clock::now();
    const TaskResult<> result =
        suite::RunWithProgress(frame.get(), {"Tramelo", "Conectando..."},
                               [&](suite::CancelToken& cancel, suite::ProgressSink& progress) {
                                   progress.Report({"Leyendo QTR: 3 de 37", 3, 37});
                                   WaitForCancel(cancel);
                                   workSawCancel = true;
                               });

    EXPECT_EQ(result.outcome, TaskOutcome::Cancelled);
    EXPECT_TRUE(workSawCancel);
    EXPECT_EQ(shownText, "Leyendo QTR: 3 de 37");
    // The work would wait forever by itself, so the limit covers the 150 ms before the press plus
    // the time the cancel takes to end the work and close the window.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
}

// A report has two lines (how far, and what is under way): the window has room for both.
TEST(ProgressWindow, ShowsBothLinesOfAReport)
{
    FrameGuard frame(ShowTestFrame());
    const wxString report =
        wxString::FromUTF8("Grabando: línea 77 de 344\nBorrando (puede tardar hasta 20 seg)");
    // This and `neededForText` stay zero unless a label with the whole report is found. The height
    // check at the end guards against that, since 0 >= 0 would pass.
    int textHeight = 0;
    wxSize neededForText;
    wxTimer look;
    look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxWindow* window = wxWindow::FindWindowByName(suite::ProgressWindowName);
        if (window == nullptr)
            return;
        for (wxWindow* child : window->GetChildren()) {
            auto* text = dynamic_cast<wxStaticText*>(child);
            // The label may still hold the initial text; then nothing is measured and the timer
            // looks again 100 ms later.
            if (text == nullptr || text->GetLabel() != report)
                continue;
            textHeight = text->GetSize().GetHeight();
            wxClientDC dc(text);
            // The extent depends on the font, so the text is measured in the label's own.
            dc.SetFont(text->GetFont());
            neededForText = dc.GetMultiLineTextExtent(report);
            // Pressed only after measuring, because the cancel ends the work and with it the
            // window that holds the label.
            if (wxButton* cancel = FindButton(window, "Cancelar"))
                PressButton(cancel);
            return;
        }
    });
    look.Start(100);

    const TaskResult<> result =
        suite::RunWithProgress(frame.get(), {"Tramelo", "Conectando..."},
                               [&](suite::CancelToken& cancel, suite::ProgressSink& progress) {
                                   // Goes out as UTF-8 and must come back equal to `report`,
                                   // accents and line break included, or the timer never
                                   // recognises the label.
                                   progress.Report({report.utf8_string(), 76, 344});
                                   WaitForCancel(cancel);
                               });
    look.Stop();

    EXPECT_EQ(result.outcome, TaskOutcome::Cancelled);
    ASSERT_GT(neededForText.GetHeight(), 0) << "the report was never shown";
    EXPECT_GE(textHeight, neededForText.GetHeight());
}

TEST(ProgressWindow, DurationsReadAsAPersonSaysThem)
{
    // 35.4 loses its fraction; 100 is 60 + 40; 3599 is 59 × 60 + 59, the last second before hours
    // appear; 7500 is 2 × 3600 + 5 × 60 and shows no seconds; a negative time reads as zero.
    const std::vector<std::pair<double, wxString>> cases = {
        {0, "0 s"},          {35.4, "35 s"}, {100, "1 min 40 s"}, {3599, "59 min 59 s"},
        {7500, "2 h 5 min"}, {-3, "0 s"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(suite::FormatDuration(seconds), text) << seconds;
}
