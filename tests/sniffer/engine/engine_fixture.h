#pragma once
// An engine as the main window holds it, with its events run on the test's own thread, a log
// that keeps every block and a view that keeps what the window would show.

#include "sniffer/engine/event_dispatcher.h"
#include "sniffer/engine/log_sink.h"
#include "sniffer/engine/sniffer_engine.h"
#include "sniffer/engine/sniffer_view.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantel {

class RecordingLog : public LogSink {
public:
    void AppendLines(const std::vector<std::string>& lines) override { blocks.push_back(lines); }
    void Clear() override
    {
        blocks.clear();
        ++clears;
    }
    /// Every line, with timestamps replaced by "---- TS".
    std::vector<std::string> Lines() const;
    /// The blocks whose first line contains `text`, timestamps replaced.
    std::vector<std::vector<std::string>> BlocksStartingWith(const std::string& text) const;

    std::vector<std::vector<std::string>> blocks;
    int clears = 0;
};

class RecordingView : public SnifferView {
public:
    void ListenerStateChanged(const ListenerState& state) override { states.push_back(state); }
    void AddressAdded(const std::string& address) override { addresses.push_back(address); }
    void AddressesCleared() override { addresses.clear(); }
    void HitsPanelChanged(const std::string& text) override { hitsPanel = text; }
    void ShowStartError(const std::string& text) override { startErrors.push_back(text); }
    void ShowApplicationError(const std::string& text) override
    {
        applicationErrors.push_back(text);
    }

    std::vector<ListenerState> states;
    std::vector<std::string> addresses;
    std::string hitsPanel;
    std::vector<std::string> startErrors;
    std::vector<std::string> applicationErrors;
};

/// The dump rows of a payload, as the log shows them under its header.
std::vector<std::string> DumpRows(std::string_view bytes, int bufferSize);

/// "---- 12/15/26 03:00:59.437" becomes "---- TS"; other lines stay.
std::string MaskTimestamp(const std::string& line);
std::vector<std::string> MaskTimestamps(const std::vector<std::string>& lines);

/// A fresh, empty folder under the system's temporary folder, removed with the object.
class TemporaryFolder : public suite::test::TemporaryFolder {
public:
    /// The folder as the settings hold it, with the trailing separator.
    std::string Setting() const { return Text() + "/"; }
};

inline std::string ReadFile(const std::filesystem::path& path)
{
    return suite::test::ReadFileBytes(path);
}

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine(dispatcher, log, view) {}

    /// Runs the engine's events until `done` holds (at most a few seconds).
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        return dispatcher.RunUntil(done, timeout);
    }
    /// Starts on an ephemeral port of the chosen protocol; fails the test if it does not listen.
    void StartListening(SnifferProtocol protocol);

    QueuedDispatcher dispatcher;
    RecordingLog log;
    RecordingView view;
    SnifferEngine engine;
};

}  // namespace vantel
