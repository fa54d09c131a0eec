// Times the project file with 500 pages of 50 regions: formatting, the atomic write, reading
// with the pictures missing (blank pictures) and with 500 real 320 x 480 PNG pictures beside it.
#include "bench/support/process_memory.h"
#include "mapper/project/project_file.h"

#include <wx/image.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include <unistd.h>

namespace {

// Page p names its picture "pagina<p>.png", and main later saves pictures for the same range of p,
// so both loops have to run to this constant. The label of the second read timing spells out 500
// and does not follow it.
constexpr int Pages = 500;
constexpr int Regions = 50;
// An odd count makes times[Rounds / 2] the true median: with 5 rounds it is the third fastest.
constexpr int Rounds = 5;

// Best and median of a few rounds, in milliseconds.
void Time(const char* what, const std::function<void()>& step)
{
    std::vector<double> times;
    for (int round = 0; round < Rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        step();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    // The peak is a high-water mark of the whole process, so a row also carries what earlier steps
    // used.
    std::printf("%-44s best %8.1f ms   median %8.1f ms   peak RSS so far %7.1f MB\n", what,
                times.front(), times[times.size() / 2], suite::bench::PeakResidentKib() / 1024.0);
}

// Builds the project in memory only. The path set here is where WriteProject later puts the file,
// since it is given no other.
vistrel::Project MakeProject(const std::filesystem::path& file)
{
    vistrel::Project project;
    project.SetFilePath(file);
    project.SetInstallation("Instalación de prueba");
    project.SetInitialPage("Página 0");
    for (int p = 0; p < Pages; ++p) {
        auto page = std::make_unique<vistrel::Page>("Página " + std::to_string(p));
        page->SetPictureBlank(320, 480, "pagina" + std::to_string(p) + ".png");
        page->SetInitialFunction({"Salón", std::to_string(p), "", "wifi", ""});
        // The regions vary so that filled and empty attributes both occur: every fifth one names a
        // next page, and odd ones use "bt" with an address. The modulo makes page 499 point back
        // to "Página 0".
        for (int r = 0; r < Regions; ++r)
            page->AddRegion(
                vistrel::Region(r * 6, r * 9, r * 6 + 40, r * 9 + 30,
                                {"Sector " + std::to_string(r % 7), std::to_string(r),
                                 r % 5 == 0 ? "Página " + std::to_string((p + 1) % Pages) : "",
                                 r % 2 ? "bt" : "wifi", r % 2 ? "00:1A:7D:DA:71:13" : ""}));
        project.AddPage(std::move(page));
    }
    return project;
}

}  // namespace

int main()
{
    wxInitializer wx;
    // Without this handler wxImage could not save the PNG pictures below. wxWidgets takes
    // ownership of it.
    wxImage::AddHandler(new wxPNGHandler);
    const auto folder =
        std::filesystem::temp_directory_path() / ("vistrel-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "proyecto.xml";

    std::printf("Project of %d pages x %d regions (%d regions), %d rounds each\n", Pages, Regions,
                Pages * Regions, Rounds);
    std::printf("%-44s %7.1f MB\n", "peak RSS at start", suite::bench::PeakResidentKib() / 1024.0);
    vistrel::Project project = MakeProject(file);
    std::printf("%-44s %7.1f MB\n", "peak RSS with the project built",
                suite::bench::PeakResidentKib() / 1024.0);

    std::size_t bytes = 0;
    Time("format the file text", [&] { bytes = vistrel::ProjectFileText(project).size(); });
    // This has to run before the reads, which open the file it leaves behind.
    Time("write (format, write beside, fsync, rename)", [&] { vistrel::WriteProject(project); });
    std::printf("%-44s %7.2f MB\n", "file size", bytes / (1024.0 * 1024.0));

    // The folder holds only the project file at this point, so this timing must stay ahead of the
    // loop that saves the pictures.
    Time("read, pictures missing (blank pictures)", [&] {
        vistrel::Project read;
        vistrel::ReadProject(file, read);
    });

    wxImage picture(320, 480);
    // Red and green follow x and y and wrap at 256, so x = 300 gives red 44.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 320; ++x)
            picture.SetRGB(x, y, static_cast<unsigned char>(x), static_cast<unsigned char>(y), 90);
    for (int p = 0; p < Pages; ++p)
        picture.SaveFile((folder / ("pagina" + std::to_string(p) + ".png")).string(),
                         wxBITMAP_TYPE_PNG);
    Time("read, 500 PNG pictures of 320 x 480", [&] {
        vistrel::Project read;
        vistrel::ReadProject(file, read);
    });
    // One more read outside the timing keeps a project to compare, and the comparison decides the
    // exit status.
    vistrel::Project read;
    vistrel::ReadProject(file, read);
    std::printf("%-44s %s\n", "read back equals the written project",
                read.Equals(project) ? "yes" : "NO");

    std::filesystem::remove_all(folder);
    return read.Equals(project) ? 0 : 1;
}
