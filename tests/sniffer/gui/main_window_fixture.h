#pragma once
// A main window shown on the test display, with every box it opens recorded, and steps that
// wait for the engine's thread while the window's event loop runs.

#include "sniffer/gui/address_list.h"
#include "sniffer/gui/log_view.h"
#include "sniffer/gui/main_window.h"
#include "tests/sniffer/engine/engine_fixture.h"
#include "tests/support/modal_dialog_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vantel {

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest();
    ~MainWindowTest() override;

    /// Runs the window's event loop (and so its batches) until `done` holds; false after 10 s.
    bool WaitFor(const std::function<bool()>& done, int milliseconds = 10000);
    /// Starts listening on `port` of 127.0.0.1 and waits until the status bar says so.
    void StartListening(SnifferProtocol protocol, int port);
    /// The log's lines with timestamps masked.
    std::vector<std::string> LogLines() const;
    /// Runs a command as its menu item or tool does.
    void Command(int id);
    wxMenu* MenuNamed(const wxString& title) const;
    wxString StatusText(int field) const;

    ModalDialogRecorder boxes;
    MainWindow* window;
};

}  // namespace vantel
