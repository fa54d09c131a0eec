#pragma once
// One piece of long work (a controller write, a transfer, a look-up) on its own thread, owned
// by the window that started it. The work reports progress and watches a cancel token; the
// window hears of progress and of the end on its own thread, and never after it let go of
// the task.

#include "suite/cancel_token.h"
#include "suite/gui/window_mailbox.h"
#include "suite/progress.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>

class wxWindow;

struct TaskResult {
    enum class Outcome { Done, Failed, Cancelled };
    Outcome outcome = Outcome::Done;
    std::string error;  // Failed: the text of the exception the work threw, for the user
};

class WorkerTask {
public:
    /// Runs on the worker thread. It must never wait for the window thread: the window may be
    /// waiting for it to end.
    using Work = std::function<void(CancelToken& cancel, ProgressSink& progress)>;

    struct Handlers {
        std::function<void(const Progress&)> progress;    // window thread, latest report only
        std::function<void(const TaskResult&)> finished;  // window thread, exactly once
    };

    /// Starts `work` at once. Work that throws OperationCancelled, or ends in any way after
    /// the token was cancelled, ends Cancelled; another exception ends Failed with its text.
    WorkerTask(wxWindow& owner, Work work, Handlers handlers);
    /// Cancels the work and waits for its thread; no handler runs afterwards.
    ~WorkerTask();
    WorkerTask(const WorkerTask&) = delete;
    WorkerTask& operator=(const WorkerTask&) = delete;

    /// Any time, from the window thread; the work sees it through its token.
    void Cancel();
    /// Window thread: true until just before `finished` runs.
    [[nodiscard]] bool IsRunning() const;
    CancelToken& Token();

    /// What the worker thread and the window thread share; opaque outside worker_task.cpp.
    struct SharedState;

private:
    std::shared_ptr<SharedState> state_;
    std::thread thread_;
};
