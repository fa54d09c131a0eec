#include "suite/gui/worker_task.h"

#include "suite/error.h"
#include "suite/gui/messages.h"
#include "suite/gui/utf8_text.h"

#include <wx/toplevel.h>

#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>

namespace suite {

// What the worker thread and the window thread share. The handlers are only touched on the
// window thread; the pending progress report is passed under the mutex.
struct TaskThread::SharedState {
    CancelToken token;
    std::function<void(const Progress&)> progress;
    Ended ended;
    wxString operation;                  // names the work in an internal-error message
    bool running = true;                 // window thread
    std::atomic<bool> abandoned{false};  // the owner let go: handlers must not run any more

    std::mutex progressMutex;
    std::optional<Progress> pendingProgress;
    bool progressPosted = false;
};

namespace {

// Keeps only the latest report and posts at most one call to the window thread at a time, so
// that work reporting thousands of steps a second cannot flood the window's event queue.
class LatestProgressSink : public ProgressSink {
public:
    using State = TaskThread::SharedState;

    LatestProgressSink(std::shared_ptr<State> state, WindowMailbox mailbox)
        : state_(std::move(state)), mailbox_(std::move(mailbox))
    {}

    void Report(const Progress& progress) override
    {
        {
            std::lock_guard lock(state_->progressMutex);
            state_->pendingProgress = progress;
            if (state_->progressPosted)
                return;
            state_->progressPosted = true;
        }
        mailbox_.Post([state = state_] { DeliverLatest(*state); });
    }

    static void DeliverLatest(State& state)
    {
        std::optional<Progress> latest;
        {
            std::lock_guard lock(state.progressMutex);
            latest.swap(state.pendingProgress);
            state.progressPosted = false;
        }
        if (latest && state.running && !state.abandoned && state.progress)
            state.progress(*latest);
    }

private:
    std::shared_ptr<State> state_;
    WindowMailbox mailbox_;
};

// How the body ended, as the worker saw it. A fault is only described here: its message needs
// the program's language, which belongs to the window thread.
struct BodyEnding {
    TaskOutcome outcome = TaskOutcome::Done;
    std::string error;                          // the suite::Error's text
    std::optional<ExceptionDescription> fault;  // anything else that escaped
};

BodyEnding RunBody(const TaskThread::Body& body, CancelToken& token, ProgressSink& sink)
{
    BodyEnding ending;
    try {
        body(token, sink);
    } catch (const OperationCancelled&) {
        ending.outcome = TaskOutcome::Cancelled;
    } catch (const Error& error) {
        ending.outcome = TaskOutcome::Failed;
        ending.error = error.what();
    } catch (...) {
        ending.outcome = TaskOutcome::Failed;
        ending.fault = DescribeCurrentException();
    }
    // A cancel often shows up in the work as a closed port or socket; the user asked for it,
    // so it is not a failure to report. A fault is still one, and still goes on record.
    if (token.IsCancelled()) {
        ending.outcome = TaskOutcome::Cancelled;
        ending.error.clear();
    }
    return ending;
}

// Window thread: what the user and standard error are told of the body's end.
TaskResult<> ResultOf(BodyEnding ending, const wxString& operation)
{
    TaskResult<> result{ending.outcome, std::move(ending.error)};
    if (!ending.fault)
        return result;
    const wxString text = RecordInternalError(operation, *ending.fault);
    if (result.outcome == TaskOutcome::Failed) {
        result.error = ToUtf8(text);
        result.internalError = true;
    }
    return result;
}

}  // namespace

TaskThread::TaskThread(wxWindow& owner, Body body, std::function<void(const Progress&)> progress,
                       Ended ended, std::string operation)
    : state_(std::make_shared<SharedState>())
{
    state_->progress = std::move(progress);
    state_->ended = std::move(ended);
    state_->operation = ToWx(operation);
    if (state_->operation.empty()) {
        if (const wxWindow* top = wxGetTopLevelParent(&owner))
            state_->operation = top->GetLabel();
    }
    WindowMailbox mailbox(owner);
    thread_ = std::thread([state = state_, mailbox, body = std::move(body)] {
        LatestProgressSink sink(state, mailbox);
        BodyEnding ending = RunBody(body, state->token, sink);
        mailbox.Post([state, ending = std::move(ending)]() mutable {
            if (state->abandoned)
                return;
            TaskResult<> result = ResultOf(std::move(ending), state->operation);
            // A last report still queued would otherwise arrive after the end.
            LatestProgressSink::DeliverLatest(*state);
            state->running = false;
            // Taken out first: the handler may let go of the task, which clears the state.
            const Ended handler = std::move(state->ended);
            if (handler)
                handler(std::move(result));
        });
    });
}

TaskThread::~TaskThread()
{
    state_->abandoned = true;
    state_->token.Cancel();
    if (thread_.joinable())
        thread_.join();
    // Whatever the handlers hold is released here, on the window thread, not by a late call.
    state_->progress = {};
    state_->ended = {};
}

void TaskThread::Cancel()
{
    state_->token.Cancel();
}

bool TaskThread::IsRunning() const
{
    return state_->running;
}

CancelToken& TaskThread::Token()
{
    return state_->token;
}

}  // namespace suite
