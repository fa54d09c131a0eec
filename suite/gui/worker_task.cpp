#include "suite/gui/worker_task.h"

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

TaskResult<> RunToResult(const TaskThread::Body& body, CancelToken& token, ProgressSink& sink)
{
    TaskResult<> result;
    try {
        body(token, sink);
    } catch (const OperationCancelled&) {
        result.outcome = TaskOutcome::Cancelled;
    } catch (const std::exception& error) {
        result.outcome = TaskOutcome::Failed;
        result.error = error.what();
    } catch (...) {
        result.outcome = TaskOutcome::Failed;
        result.error = "unexpected error";
    }
    // A cancel often shows up in the work as a closed port or socket; the user asked for it,
    // so it is not a failure to report.
    if (token.IsCancelled())
        result = {TaskOutcome::Cancelled, {}};
    return result;
}

}  // namespace

TaskThread::TaskThread(wxWindow& owner, Body body, std::function<void(const Progress&)> progress,
                       Ended ended)
    : state_(std::make_shared<SharedState>())
{
    state_->progress = std::move(progress);
    state_->ended = std::move(ended);
    WindowMailbox mailbox(owner);
    thread_ = std::thread([state = state_, mailbox, body = std::move(body)] {
        LatestProgressSink sink(state, mailbox);
        TaskResult<> result = RunToResult(body, state->token, sink);
        mailbox.Post([state, outcome = result.outcome, error = std::move(result.error)] {
            if (state->abandoned)
                return;
            // A last report still queued would otherwise arrive after the end.
            LatestProgressSink::DeliverLatest(*state);
            state->running = false;
            // Taken out first: the handler may let go of the task, which clears the state.
            const Ended handler = std::move(state->ended);
            if (handler)
                handler(outcome, error);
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
