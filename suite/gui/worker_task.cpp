#include "suite/gui/worker_task.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>

// What the worker thread and the window thread share. The handlers are only touched on the
// window thread; the pending progress report is passed under the mutex.
struct WorkerTask::SharedState {
    CancelToken token;
    Handlers handlers;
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
    using State = WorkerTask::SharedState;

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
        if (latest && state.running && !state.abandoned && state.handlers.progress)
            state.handlers.progress(*latest);
    }

private:
    std::shared_ptr<State> state_;
    WindowMailbox mailbox_;
};

TaskResult RunToResult(const WorkerTask::Work& work, CancelToken& token, ProgressSink& sink)
{
    TaskResult result;
    try {
        work(token, sink);
    } catch (const OperationCancelled&) {
        result.outcome = TaskResult::Outcome::Cancelled;
    } catch (const std::exception& error) {
        result.outcome = TaskResult::Outcome::Failed;
        result.error = error.what();
    } catch (...) {
        result.outcome = TaskResult::Outcome::Failed;
        result.error = "unexpected error";
    }
    // A cancel often shows up in the work as a closed port or socket; the user asked for it,
    // so it is not a failure to report.
    if (token.IsCancelled())
        result = {TaskResult::Outcome::Cancelled, {}};
    return result;
}

}  // namespace

WorkerTask::WorkerTask(wxWindow& owner, Work work, Handlers handlers)
    : state_(std::make_shared<SharedState>())
{
    state_->handlers = std::move(handlers);
    WindowMailbox mailbox(owner);
    thread_ = std::thread([state = state_, mailbox, work = std::move(work)] {
        LatestProgressSink sink(state, mailbox);
        const TaskResult result = RunToResult(work, state->token, sink);
        mailbox.Post([state, result] {
            if (state->abandoned)
                return;
            // A last report still queued would otherwise arrive after the end.
            LatestProgressSink::DeliverLatest(*state);
            state->running = false;
            if (state->handlers.finished)
                state->handlers.finished(result);
        });
    });
}

WorkerTask::~WorkerTask()
{
    state_->abandoned = true;
    state_->token.Cancel();
    if (thread_.joinable())
        thread_.join();
    // Whatever the handlers hold is released here, on the window thread, not by a late call.
    state_->handlers = {};
}

void WorkerTask::Cancel()
{
    state_->token.Cancel();
}

bool WorkerTask::IsRunning() const
{
    return state_->running;
}

CancelToken& WorkerTask::Token()
{
    return state_->token;
}
