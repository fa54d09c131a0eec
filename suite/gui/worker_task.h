#pragma once
// One piece of long work (a controller write, a transfer, a look-up) on its own thread, owned
// by the window that started it. The work reports progress, watches a cancel token and returns
// its result; the window hears of progress and of the end, with the result, on its own thread,
// and never after it let go of the task.

#include "suite/cancel_token.h"
#include "suite/gui/window_mailbox.h"
#include "suite/progress.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

class wxWindow;

namespace suite {

enum class TaskOutcome { Done, Failed, Cancelled };

/// How work ended and, when it was Done, what it returned.
///
/// Failed carries what the user reads in `error`: the text of the suite::Error the work threw,
/// or, when the work threw anything else (a fault of the program: a logic_error, bad_alloc, an
/// exception of no std type), "Error interno en «OPERATION»: ..." in the program's language
/// (suite/gui/messages.h), with `internalError` set; standard error then has the details. So a
/// window shows `error` whatever the failure was, and never passes a fault's text off as the
/// user's message.
template <typename T = void>
struct TaskResult {
    TaskOutcome outcome = TaskOutcome::Done;
    std::string error;           // Failed: what the user reads (UTF-8)
    std::optional<T> value;      // Done: what the work returned
    bool internalError = false;  // Failed by something that is no suite::Error
};

template <>
struct TaskResult<void> {
    TaskOutcome outcome = TaskOutcome::Done;
    std::string error;
    bool internalError = false;
};

/// The thread, the cancel token and the hand-over to the window thread, whatever the work
/// returns. WorkerTask<T> puts the result on top.
class TaskThread {
public:
    /// Runs on the worker; keeps whatever the work returned for `ended`.
    using Body = std::function<void(CancelToken&, ProgressSink&)>;
    /// Window thread, once; the result of a Done body is there to be taken.
    using Ended = std::function<void(TaskResult<>)>;

    /// `operation` names the work in an internal-error message (UTF-8); when empty, the title
    /// of the owner's top-level window (a progress window's caption) names it.
    TaskThread(wxWindow& owner, Body body, std::function<void(const Progress&)> progress,
               Ended ended, std::string operation = {});
    ~TaskThread();
    TaskThread(const TaskThread&) = delete;
    TaskThread& operator=(const TaskThread&) = delete;

    void Cancel();
    [[nodiscard]] bool IsRunning() const;
    CancelToken& Token();

    /// What the worker thread and the window thread share; opaque outside worker_task.cpp.
    struct SharedState;

private:
    std::shared_ptr<SharedState> state_;
    std::thread thread_;
};

template <typename T = void>
class WorkerTask {
public:
    /// Runs on the worker thread and returns the result. It must never wait for the window
    /// thread: the window may be waiting for it to end.
    using Work = std::function<T(CancelToken& cancel, ProgressSink& progress)>;

    struct Handlers {
        std::function<void(const Progress&)> progress;  // window thread, latest report only
        std::function<void(TaskResult<T>)> finished;    // window thread, exactly once
    };

    /// Starts `work` at once. Work that throws OperationCancelled, or ends in any way after
    /// the token was cancelled, ends Cancelled; a suite::Error ends Failed with its text;
    /// anything else ends Failed as an internal error of `operation` (see TaskResult); only
    /// work that returns ends Done, with its value.
    WorkerTask(wxWindow& owner, Work work, Handlers handlers, std::string operation = {})
        : WorkerTask(owner, std::move(work), std::move(handlers), std::move(operation),
                     std::make_shared<Slot>())
    {}
    /// Cancels the work and waits for its thread; no handler runs afterwards.
    ~WorkerTask() = default;
    WorkerTask(const WorkerTask&) = delete;
    WorkerTask& operator=(const WorkerTask&) = delete;

    /// Any time, from the window thread; the work sees it through its token.
    void Cancel() { thread_.Cancel(); }
    /// Window thread: true until just before `finished` runs.
    [[nodiscard]] bool IsRunning() const { return thread_.IsRunning(); }
    CancelToken& Token() { return thread_.Token(); }

private:
    // The value goes from the worker to the window thread through the mailbox's post, which
    // orders the worker's write before the window thread's read.
    struct Slot {
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    };

    WorkerTask(wxWindow& owner, Work work, Handlers handlers, std::string operation,
               std::shared_ptr<Slot> slot)
        : thread_(
              owner,
              [slot, work = std::move(work)](CancelToken& cancel, ProgressSink& progress) {
                  if constexpr (std::is_void_v<T>)
                      work(cancel, progress);
                  else
                      slot->value.emplace(work(cancel, progress));
              },
              std::move(handlers.progress),
              [slot, finished = std::move(handlers.finished)](TaskResult<> ended) {
                  TaskResult<T> result;
                  result.outcome = ended.outcome;
                  result.error = std::move(ended.error);
                  result.internalError = ended.internalError;
                  if constexpr (!std::is_void_v<T>) {
                      if (ended.outcome == TaskOutcome::Done)
                          result.value = std::move(slot->value);
                  }
                  slot->value.reset();
                  if (finished)
                      finished(std::move(result));
              },
              std::move(operation))
    {}

    TaskThread thread_;
};

}  // namespace suite
