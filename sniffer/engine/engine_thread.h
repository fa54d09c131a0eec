#pragma once
// The engine on a thread of its own, for the main window: every operation and every listener
// event (digest, dump, capture write, answer) runs there, in order, and reaches the window
// only through the log and view the engine was given (a LogOutbox the window drains).

#include "sniffer/engine/event_dispatcher.h"
#include "sniffer/engine/log_sink.h"
#include "sniffer/engine/sniffer_engine.h"
#include "sniffer/engine/sniffer_view.h"

#include <functional>
#include <thread>

namespace vantel {

class EngineThread {
public:
    EngineThread(LogSink& log, SnifferView& view);
    EngineThread(const EngineThread&) = delete;
    EngineThread& operator=(const EngineThread&) = delete;
    /// Closes the listeners on the engine's thread and ends it. A log that may make the engine
    /// wait (LogOutbox) must be closed first.
    ~EngineThread();

    /// Runs `command` on the engine's thread after everything posted before it.
    void Post(std::function<void(SnifferEngine&)> command);

private:
    QueuedDispatcher dispatcher_;
    SnifferEngine engine_;
    std::thread thread_;
};

}  // namespace vantel
