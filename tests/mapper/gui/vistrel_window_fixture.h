#pragma once
// A shown Vistrel main window over a project saved in a fresh folder: page "Inicio" on a
// 600 x 400 picture with two regions, page "Luces" without regions. Steps press, drag and type
// through the X server as a user does.

#include "mapper/gui/main_window.h"
#include "tests/support/modal_dialog_recorder.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>
#include <wx/weakref.h>

#include <filesystem>
#include <initializer_list>

class VistrelWindowTest : public ::testing::Test {
public:
    static constexpr vistrel::ViewRect First{50, 50, 150, 120};
    static constexpr vistrel::ViewRect Second{300, 200, 380, 260};

protected:
    void SetUp() override;
    /// Shows a main window over that project file.
    void OpenWindow(const std::filesystem::path& file);
    void TearDown() override;

    vistrel::MainWindow& Window() { return *window_; }
    /// False once the window has been destroyed (closed by a test).
    bool WindowAlive() const { return window_.get() != nullptr; }
    vistrel::PageView& View() { return window_->View(); }
    vistrel::Project& EditedProject() { return window_->EditedProject(); }
    /// Region `index` of the shown page, in picture pixels.
    vistrel::ViewRect PageRect(std::size_t index);

    /// Moves the pointer to view pixel (x, y), presses, moves to (toX, toY) in a few steps and
    /// releases. `pastDelay` waits out the drag delay after the press, as a real drag does.
    void DragInView(int x, int y, int toX, int toY, bool pastDelay = true);
    /// A press and release at view pixel (x, y), with the modifiers held.
    void ClickInView(int x, int y, int modifiers = 0);
    void RightClickInView(int x, int y);
    /// A key pressed on the keyboard with the modifiers held.
    void PressKey(int key, int modifiers = 0);
    /// Keys pressed one after another wherever the keyboard focus is now (an open menu, say),
    /// without giving the focus back to the page view between them.
    void TypeKeys(std::initializer_list<int> keys);
    /// A menu command as the menu sends it.
    void Command(int id);

    suite::test::TemporaryFolder temporary;
    const std::filesystem::path folder = temporary.Path();
    // What the editor remembers for its user lives in the test's folder, never in the home.
    const suite::test::ScopedEnvironment configHome{"XDG_CONFIG_HOME",
                                                    (folder / "config").string()};
    std::filesystem::path projectFile;
    ModalDialogRecorder boxes;

private:
    void FocusWindow();

    wxWeakRef<vistrel::MainWindow> window_;
};

/// A PNG picture of that size with a pattern of stripes.
void WritePicture(const std::filesystem::path& file, int width, int height);
