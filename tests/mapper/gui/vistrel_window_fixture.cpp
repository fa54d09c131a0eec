/*
 * Builds a small project on disk, opens it in a real main window and drives that window with
 * simulated pointer and keyboard input. SetUp writes the picture before the project that refers to
 * it, then opens the window, which OpenWindow can later replace with one on another file. The
 * input helpers take view coordinates and turn the event loop after their steps, so a test can
 * check the result as soon as they return.
 */
#include "tests/mapper/gui/vistrel_window_fixture.h"

#include "suite/gui/messages.h"

#include "mapper/project/project_file.h"
#include "tests/support/ui_steps.h"

#include <wx/image.h>
#include <wx/settings.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

using namespace vistrel;

// Draws vertical stripes 20 pixels wide, red 20 or 230, with the row as blue, so a pixel's
// expected colour can be worked out from its position.
void WritePicture(const std::filesystem::path& file, int width, int height)
{
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>((x / 20) % 2 ? 230 : 20), 120,
                         static_cast<unsigned char>(y % 256));
    // Registered once only, as this runs for every picture.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    ASSERT_TRUE(image.SaveFile(file.string(), wxBITMAP_TYPE_PNG));
}

void VistrelWindowTest::SetUp()
{
    // As Vistrel sets it at start: its own Spanish words whatever the desktop speaks.
    suite::SetMessageStyle({suite::SpanishMessageLanguage()});
    WritePicture(folder / "inicio.png", 600, 400);

    Project project;
    project.SetFilePath(folder / "casa.xml");
    project.SetInstallation("Casa");
    project.SetInitialPage("Inicio");
    auto first = std::make_unique<Page>("Inicio");
    first->SetPicture(600, 400, "inicio.png", folder);
    first->AddRegion(Region(First.left, First.top, First.right, First.bottom,
                            {"Sala", "1", "", "wifi", ""}));
    first->AddRegion(Region(Second.left, Second.top, Second.right, Second.bottom,
                            {"Sala", "2", "", "wifi", ""}));
    project.AddPage(std::move(first));
    auto second = std::make_unique<Page>("Luces");
    second->SetPicture(600, 400, "inicio.png", folder);
    project.AddPage(std::move(second));
    WriteProject(project);
    projectFile = project.FilePath();

    OpenWindow(projectFile);
}

void VistrelWindowTest::OpenWindow(const std::filesystem::path& file)
{
    // Destroy may put off the deletion, so the event loop is turned before the next window is
    // made.
    if (window_)
        window_->Destroy();
    YieldToUi();
    window_ = new MainWindow(file);
    window_->Show();
    WaitUntil([this] { return window_->IsShownOnScreen(); }, 1000);
    FocusWindow();
}

void VistrelWindowTest::TearDown()
{
    if (window_)
        window_->Destroy();
    YieldToUi();
}

ViewRect VistrelWindowTest::PageRect(std::size_t index)
{
    // Needs a page on show; the index counts the regions of that page.
    const Region& region = EditedProject().PageAt(*window_->ShownPage()).Regions().at(index);
    return {region.Left(), region.Top(), region.Right(), region.Bottom()};
}

void VistrelWindowTest::FocusWindow()
{
    window_->Raise();
    View().SetFocus();
    YieldToUi();
}

void VistrelWindowTest::DragInView(int x, int y, int toX, int toY, bool pastDelay)
{
    wxUIActionSimulator pointer;
    pointer.MouseMove(View().ClientToScreen(wxPoint(x, y)));
    YieldToUi();
    pointer.MouseDown();
    YieldToUi();
    // Holds the button beyond the drag delay, which a press on a region must outlast before it
    // moves: a double-click time of 400 ms gives 280 ms.
    if (pastDelay)
        wxMilliSleep(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC) / 2 + 80);
    constexpr int steps = 4;
    for (int step = 1; step <= steps; ++step) {
        // Multiplying before dividing makes the last step land exactly on the target: from 100 to
        // 130 the stops are 107, 115, 122 and 130.
        pointer.MouseMove(View().ClientToScreen(
            wxPoint(x + (toX - x) * step / steps, y + (toY - y) * step / steps)));
        YieldToUi();
    }
    pointer.MouseUp();
    YieldToUi();
}

void VistrelWindowTest::ClickInView(int x, int y, int modifiers)
{
    wxUIActionSimulator pointer;
    pointer.MouseMove(View().ClientToScreen(wxPoint(x, y)));
    YieldToUi();
    // Only Ctrl is handled; it is held around the click and released before the events are
    // processed.
    if (modifiers & wxMOD_CONTROL)
        pointer.KeyDown(WXK_CONTROL);
    pointer.MouseClick();
    if (modifiers & wxMOD_CONTROL)
        pointer.KeyUp(WXK_CONTROL);
    YieldToUi();
}

void VistrelWindowTest::RightClickInView(int x, int y)
{
    wxUIActionSimulator pointer;
    pointer.MouseMove(View().ClientToScreen(wxPoint(x, y)));
    YieldToUi();
    pointer.MouseClick(wxMOUSE_BTN_RIGHT);
    YieldToUi();
}

void VistrelWindowTest::PressKey(int key, int modifiers)
{
    // Keys go to whatever has the focus, so the view takes it first.
    FocusWindow();
    wxUIActionSimulator keyboard;
    keyboard.Char(key, modifiers);
    YieldToUi();
}

void VistrelWindowTest::TypeKeys(std::initializer_list<int> keys)
{
    // The focus is left alone here, so the keys can reach an open menu.
    wxUIActionSimulator keyboard;
    for (int key : keys) {
        keyboard.Char(key);
        // A menu pops up and moves its highlight from the event loop.
        wxMilliSleep(30);
        YieldToUi();
    }
}

void VistrelWindowTest::Command(int id)
{
    // Runs the command by its id, without opening a menu.
    window_->ProcessCommand(id);
    YieldToUi();
}
