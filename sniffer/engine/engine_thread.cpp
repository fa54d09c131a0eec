/*
 * Feeds commands to an engine on its own thread through one queue; the destructor queues the stop
 * behind earlier commands, then joins the thread.
 */
#include "sniffer/engine/engine_thread.h"

namespace vantel {

EngineThread::EngineThread(LogSink& log, SnifferView& view)
    : engine_(dispatcher_, log, view), thread_([this] { dispatcher_.Run(); })
{}

EngineThread::~EngineThread()
{
    dispatcher_.Post([this] {
        engine_.Stop();
        dispatcher_.Quit();
    });
    thread_.join();
}

void EngineThread::Post(std::function<void(SnifferEngine&)> command)
{
    dispatcher_.Post([this, command = std::move(command)] { command(engine_); });
}

}  // namespace vantel
