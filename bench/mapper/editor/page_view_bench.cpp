// Times the page view where a user feels it: opening a project whose page is a 4000 x 3000
// picture with 1,000 regions (read, decode, scale once), setting the page again (scale), a full
// paint, one rubber-band motion step, one drag step and one key press moving 100 selected
// regions, each step painted before the clock stops; the same zoomed to 100 % and 400 % ("zoom"
// lines, the worst of the runs). A step a user feels should stay under 16 ms (one frame at 60 Hz).
#include "bench/support/gui/settle.h"
#include "mapper/gui/main_window.h"
#include "mapper/project/project_file.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double FrameMs = 16.0;

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

void Report(const char* what, std::vector<double> times, bool feltByUser)
{
    std::sort(times.begin(), times.end());
    const double worst = times.back();
    std::printf("%-40s median %8.2f ms   worst %8.2f ms   (%zu runs)%s\n", what,
                times[times.size() / 2], worst, times.size(),
                feltByUser ? (worst <= FrameMs ? "   within 16 ms" : "   OVER 16 ms") : "");
}

std::filesystem::path MakeProject(const std::filesystem::path& folder)
{
    wxImage picture(4000, 3000);
    unsigned char* data = picture.GetData();
    for (int y = 0; y < 3000; ++y)
        for (int x = 0; x < 4000; ++x, data += 3) {
            data[0] = static_cast<unsigned char>(x * 255 / 4000);
            data[1] = static_cast<unsigned char>(y * 255 / 3000);
            data[2] = static_cast<unsigned char>((x / 100 + y / 100) % 2 ? 200 : 40);
        }
    picture.SaveFile((folder / "plano.png").string(), wxBITMAP_TYPE_PNG);

    vistrel::Project project;
    project.SetFilePath(folder / "plano.xml");
    project.SetInstallation("Banco");
    auto page = std::make_unique<vistrel::Page>("Plano");
    page->SetPicture(4000, 3000, "plano.png", folder);
    // 40 x 25 regions of 80 x 100 pixels on a 100 x 120 grid; the bottom fifth stays free for
    // rubber bands.
    for (int row = 0; row < 20; ++row)
        for (int column = 0; column < 40; ++column)
            page->AddRegion(vistrel::Region(column * 100 + 10, row * 120 + 10, column * 100 + 90,
                                            row * 120 + 110));
    for (int column = 0; column < 200; ++column)
        page->AddRegion(vistrel::Region(column * 20 + 2, 2410, column * 20 + 12, 2430));
    project.AddPage(std::move(page));
    vistrel::WriteProject(project);
    return project.FilePath();
}

wxMouseEvent MouseAt(wxEventType type, vistrel::PageView& view, int x, int y)
{
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetEventObject(&view);
    event.m_leftDown = type != wxEVT_LEFT_UP;
    return event;
}

// One pointer step handed to the view, then painted at once, as the next frame would be.
double TimedStep(vistrel::PageView& view, const std::function<void()>& step)
{
    const auto start = Clock::now();
    step();
    view.Update();
    return Milliseconds(Clock::now() - start);
}

// 100 of the 1,000 regions, spread over the whole page, chosen with Ctrl+click as a user does,
// then moved by one key press at a time: the regions moved, one undo step recorded and the
// view painted.
void MoveSelected(vistrel::MainWindow& window)
{
    vistrel::PageView& view = window.View();
    window.ProcessCommand(wxID_UNDO);  // the drag above: every region back in its place
    const std::vector<vistrel::ViewRect> rects = view.Scaled()->Rects();
    for (std::size_t index = 0; index < 1000 && index < rects.size(); index += 10) {
        const int x = (rects[index].left + rects[index].right) / 2;
        const int y = (rects[index].top + rects[index].bottom) / 2;
        wxMouseEvent down = MouseAt(wxEVT_LEFT_DOWN, view, x, y);
        down.SetControlDown(index > 0);  // a plain click on the first, Ctrl+click on the others
        view.OnLeftDown(down);
        wxMouseEvent up = MouseAt(wxEVT_LEFT_UP, view, x, y);
        view.OnLeftUp(up);
    }
    view.Update();
    std::vector<double> moves;
    for (int i = 0; i < 20; ++i)
        moves.push_back(TimedStep(view, [&] {
            view.ApplyRegionKey(i % 2 ? vistrel::RegionKey::MoveLeft
                                      : vistrel::RegionKey::MoveRight);
        }));
    std::sort(moves.begin(), moves.end());
    std::printf("move %zu selected: %.2f ms (median of %zu key presses, worst %.2f ms)%s\n",
                view.Selection().Size(), moves[moves.size() / 2], moves.size(), moves.back(),
                moves.back() <= FrameMs ? "   within 16 ms" : "   OVER 16 ms");
}

double Worst(const std::vector<double>& times)
{
    return *std::max_element(times.begin(), times.end());
}

// Full paints (every outline drawn again) at the view's present zoom and scroll position.
std::vector<double> FullPaints(vistrel::PageView& view)
{
    std::vector<double> paints;
    for (int i = 0; i < 10; ++i)
        paints.push_back(TimedStep(view, [&] { view.ReloadRegions(std::nullopt); }));
    return paints;
}

// The zoomed view: a full paint at 100 % and at 400 %, and at 400 % a rubber-band step and a
// drag step, each painted before the clock stops.
void ZoomFigures(vistrel::PageView& view)
{
    view.SetZoom(1.0);
    view.ScrollPageTo(1000, 1000);
    view.Update();
    const std::vector<double> paintAt100 = FullPaints(view);
    std::printf("zoom 100 %%: paint %.2f ms\n", Worst(paintAt100));

    view.SetZoom(4.0);
    // Picture pixel (1000, 2440) at the top-left corner: free room for a band below the small
    // regions of the bottom row.
    view.ScrollPageTo(4000, 2440 * 4);
    view.Update();
    const std::vector<double> paintAt400 = FullPaints(view);

    std::vector<double> band;
    {
        wxMouseEvent down = MouseAt(wxEVT_LEFT_DOWN, view, 20, 100);
        view.OnLeftDown(down);
        view.Update();
        for (int i = 1; i <= 60; ++i) {
            wxMouseEvent move = MouseAt(wxEVT_MOTION, view, 20 + i * 8, 100 + i * 4);
            band.push_back(TimedStep(view, [&] { view.OnMotion(move); }));
        }
        wxMouseEvent up = MouseAt(wxEVT_LEFT_UP, view, 20 + 60 * 8, 100 + 60 * 4);
        view.OnLeftUp(up);
        view.Update();
    }

    std::vector<double> drag;
    {
        // The region at picture pixels 1010-1090 x 970-1070, its top-left corner at window
        // pixel (40, 40).
        view.ScrollPageTo(4000, 960 * 4);
        view.Update();
        const int x = 200;
        const int y = 240;
        wxMouseEvent down = MouseAt(wxEVT_LEFT_DOWN, view, x, y);
        view.OnLeftDown(down);
        view.Update();
        wxMilliSleep(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC) / 2 + 50);
        for (int i = 1; i <= 60; ++i) {
            wxMouseEvent move = MouseAt(wxEVT_MOTION, view, x + i * 5, y + i * 3);
            drag.push_back(TimedStep(view, [&] { view.OnMotion(move); }));
        }
        wxMouseEvent up = MouseAt(wxEVT_LEFT_UP, view, x + 300, y + 180);
        view.OnLeftUp(up);
        view.Update();
    }
    std::printf("zoom 400 %%: paint %.2f ms, band step %.2f ms, drag step %.2f ms\n",
                Worst(paintAt400), Worst(band), Worst(drag));
    Report("zoom 100 %: full paint", paintAt100, true);
    Report("zoom 400 %: full paint", paintAt400, true);
    Report("zoom 400 %: rubber-band motion step", band, true);
    Report("zoom 400 %: drag motion step", drag, true);
    view.ZoomToFit();
}

}  // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "needs a display: xvfb-run -a -s \"-screen 0 1280x1024x24\" %s\n",
                     argv[0]);
        return 2;
    }
    wxInitAllImageHandlers();
    const auto folder = std::filesystem::temp_directory_path() /
                        ("vistrel-editor-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = MakeProject(folder);

    auto* window = new vistrel::MainWindow();
    window->Show();
    suite::bench::Settle();
    auto start = Clock::now();
    window->OpenProject(file);
    const double openMs = Milliseconds(Clock::now() - start);
    suite::bench::Settle();
    vistrel::PageView& view = window->View();
    std::printf("page 4000 x 3000, %zu regions, view %d x %d (scale %.3f)\n",
                window->EditedProject().PageAt(0).Regions().size(), view.GetClientSize().x,
                view.GetClientSize().y, view.Scaled()->Scale());
    std::printf("%-40s %8.2f ms\n", "open project (read, decode, scale)", openMs);

    std::vector<double> setPage;
    for (int i = 0; i < 5; ++i) {
        start = Clock::now();
        window->RefreshProject({});
        setPage.push_back(Milliseconds(Clock::now() - start));
        suite::bench::Settle();
    }
    Report("set the page (scale once)", setPage, false);

    std::vector<double> fullPaint;
    std::vector<double> cachedPaint;
    for (int i = 0; i < 10; ++i) {
        // Regions taken again from the page (as after an undo): every outline is redrawn.
        fullPaint.push_back(TimedStep(view, [&] { view.ReloadRegions(std::nullopt); }));
        cachedPaint.push_back(TimedStep(view, [&] { view.Refresh(); }));
    }
    Report("full paint, outlines redrawn", fullPaint, true);
    Report("full paint from the cached scene", cachedPaint, true);

    const double scale = view.Scaled()->Scale();
    const int bandY = static_cast<int>(2500 * scale);
    std::vector<double> band;
    {
        wxMouseEvent down = MouseAt(wxEVT_LEFT_DOWN, view, 20, bandY);
        view.OnLeftDown(down);
        view.Update();
        for (int i = 1; i <= 60; ++i) {
            wxMouseEvent move = MouseAt(wxEVT_MOTION, view, 20 + i * 8, bandY + i * 2);
            band.push_back(TimedStep(view, [&] { view.OnMotion(move); }));
        }
        wxMouseEvent up = MouseAt(wxEVT_LEFT_UP, view, 20 + 60 * 8, bandY + 120);
        view.OnLeftUp(up);
    }
    Report("rubber-band motion step", band, true);

    std::vector<double> drag;
    {
        const vistrel::ViewRect region = view.Scaled()->Rects()[0];
        const int x = (region.left + region.right) / 2;
        const int y = (region.top + region.bottom) / 2;
        // The first press also loads the pointer shapes; the second is what every later one costs.
        const vistrel::ViewRect other = view.Scaled()->Rects()[1];
        wxMouseEvent first = MouseAt(wxEVT_LEFT_DOWN, view, (other.left + other.right) / 2,
                                     (other.top + other.bottom) / 2);
        wxMouseEvent firstUp = MouseAt(wxEVT_LEFT_UP, view, (other.left + other.right) / 2,
                                       (other.top + other.bottom) / 2);
        std::printf("%-40s %8.2f ms\n", "first press on a region (selects it)",
                    TimedStep(view, [&] { view.OnLeftDown(first); }));
        view.OnLeftUp(firstUp);
        wxMouseEvent down = MouseAt(wxEVT_LEFT_DOWN, view, x, y);
        std::printf("%-40s %8.2f ms\n", "next press on a region (selects it)",
                    TimedStep(view, [&] { view.OnLeftDown(down); }));
        wxMilliSleep(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC) / 2 + 50);
        for (int i = 1; i <= 60; ++i) {
            wxMouseEvent move = MouseAt(wxEVT_MOTION, view, x + i * 5, y + i * 3);
            drag.push_back(TimedStep(view, [&] { view.OnMotion(move); }));
        }
        wxMouseEvent up = MouseAt(wxEVT_LEFT_UP, view, x + 300, y + 180);
        start = Clock::now();
        view.OnLeftUp(up);
        view.Update();
        std::printf("%-40s %8.2f ms\n", "drag release (one undo step recorded)",
                    Milliseconds(Clock::now() - start));
    }
    Report("drag motion step", drag, true);

    ZoomFigures(view);
    MoveSelected(*window);

    window->EditedProject().MarkSaved();
    window->Destroy();
    suite::bench::Settle();
    std::filesystem::remove_all(folder);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
