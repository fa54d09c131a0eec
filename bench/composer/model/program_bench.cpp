// Opens, validates and saves a program of 10,000 rows spread over the lists, with the real
// frame and list panels on screen, and prints the time of each step and the peak memory.
// A step that takes a second or more is marked SLOW: the program must stay usable at this size.

#include "bench/support/gui/settle.h"
#include "bench/support/process_memory.h"
#include "composer/gui/main_window.h"
#include "composer/model/program_file.h"
#include "composer/model/program_find.h"

#include <unistd.h>
#include <wx/app.h>
#include <wx/init.h>
#include <chrono>
#include <cstdio>
#include <filesystem>

using namespace tramelo;

namespace {

// Drives the real frame from plain code: main starts wxWidgets by hand and never enters its main
// loop, and Measure runs one step, settles and prints the time. The steps share one frame and one
// program and depend on their order: the open fills the lists, the append makes the 2,001 buttons
// that the sort names, the delete takes one off, and the clear comes before MeasureUndoAndFind
// opens a file of its own.
constexpr double SlowMilliseconds = 1000.0;

// OnInit is overridden to skip wxApp's own command line handling; main makes the frame itself, as
// a timed step.
class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// The step runs exactly once, and the clock stops before the line is printed. Exactly 1,000 ms
// already counts as SLOW.
template <typename Step>
void Measure(const char* name, Step step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    suite::bench::Settle();  // what the user waits for includes the repaint
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-44s %9.1f ms%s\n", name, ms, ms >= SlowMilliseconds ? "   SLOW" : "");
}

// 10,000 valid rows: 2,000 buttons, 2,000 macros, 2,000 NEC, 1,000 raw, 2,000 serial and
// 1,000 aliases, each with a label line, plus the speed and parameter lines.
ProgramLines LargeProgram()
{
    ProgramLines lines;
    // Adds a data line and its label line: serial row 7 gives S7 PWR ON 7 and QSL7|Proyector 7.
    auto labelled = [&lines](const std::string& data, const char* tag, int number,
                             const char* label) {
        lines.push_back(data);
        lines.push_back(std::string(tag) + std::to_string(number) + "|" + label +
                        std::to_string(number));
    };
    for (int i = 0; i < 2000; ++i) {
        const std::string n = std::to_string(i);
        // \xF1 is the n with tilde of Latin-1. The literal is split after it because a hex escape
        // takes every hex digit that follows and would swallow the a.
        labelled("B" + n + " " + std::to_string(i % 2) + " " + n + " " + std::to_string(i + 1),
                 "QBL", i,
                 "Boton Se\xF1"
                 "al ");
        labelled("M" + n + " N" + n + " D100 C" + n + " S" + n, "QML", i, "Macro ");
        labelled("N" + n + " 00FF" + std::string(i % 2 ? "00FF" : "A55A") + " R 2", "QNL", i,
                 "Tele ");
        labelled("S" + n + " PWR ON " + n, "QSL", i, "Proyector ");
    }
    for (int i = 0; i < 1000; ++i) {
        const std::string n = std::to_string(i);
        // One digit repeated 1,024 times, so 512 bytes: row 10 is all A.
        labelled("C" + n + " " + std::string(1024, "0123456789ABCDEF"[i % 16]), "QCL", i, "Crudo ");
        labelled("A" + n + " 00ff00ff", "QAL", i, "Alias ");
    }
    lines.insert(lines.end(), {"V1 9600 2", "V2 115200", "R HABILITADO Y", "R SSID Mi Red",
                               "R PORT 9835", "R PIN 0"});
    return lines;
}

// Undo and redo of Ordenar on a list of 10,000 rows, and a find across 10,000 rows, each on
// the window thread with the real panels and their repaint. The goal for each is 50 ms.
void MeasureUndoAndFind(MainWindow& frame, const std::filesystem::path& file)
{
    constexpr double GoalMilliseconds = 50.0;
    constexpr int Rows = 10000;
    ProgramLines lines;
    // 7919 shares no factor with 10,000, so each number from 0 to 9,999 comes up once: 0, 7919,
    // 5838, 3757 and so on. The largest product, 79,182,081, fits an int.
    for (int i = 0; i < Rows; ++i) {
        // Numbers in no order, so that Ordenar moves nearly every row.
        const std::string n = std::to_string((i * 7919) % Rows);
        lines.push_back("B" + n + " 1 " + n + " 2");
        lines.push_back("QBL" + n + "|Boton " + n);
    }
    try {
        SaveProgramFile(file, lines);
    } catch (const ProgramFileError&) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        return;
    }
    frame.OpenProgramFile(wxString::FromUTF8(file.string()));
    ControllerProgram& program = frame.Program();
    ListPanel& buttons = program.List(ListKind::Buttons);
    // Settles what the open left to do, so that it is not charged to the sort.
    suite::bench::Settle();
    std::printf("goal for undo, redo and find: %.0f ms or less\n", GoalMilliseconds);

    // Like Measure, but held to the tighter goal, and a step of exactly 50 ms still meets it.
    auto timed = [&](const char* name, auto step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        suite::bench::Settle();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        std::printf("%-44s %9.1f ms%s\n", name, ms, ms > GoalMilliseconds ? "   OVER GOAL" : "");
    };
    // The order matters: the sort makes the entry that Undo takes back and Redo applies again.
    timed("sort 10000 buttons (Ordenar, kept for undo)", [&] { buttons.Sort(); });
    timed("undo Ordenar of 10000 rows", [&] { program.Undo(); });
    timed("undo: redo Ordenar of 10000 rows", [&] { program.Redo(); });

    // A text in no cell walks every cell of the program; the last row's label nearly all.
    auto find = [&](const char* text) {
        const auto found = FindInProgram(program.Model(), text, std::nullopt, {});
        if (found)
            program.List(found->list).ShowCell(int(found->row), int(found->column));
    };
    timed("find a text in no cell (10000 rows)", [&] { find("no existe"); });
    // Works out the number of the last row written to the file: 9,999 * 7919 % 10,000 = 2081.
    const std::string last = "boton " + std::to_string(((Rows - 1) * 7919) % Rows);
    timed("find the label of the last row (10000 rows)", [&] { find(last.c_str()); });
    std::filesystem::remove(file);
}

}  // namespace

int main(int argc, char** argv)
{
    // The instance has to be set before wxEntryStart, as no wxIMPLEMENT_APP here tells wxWidgets
    // which application to create.
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot start wxWidgets: run under xvfb-run\n");
        return 2;
    }
    const auto folder = std::filesystem::temp_directory_path();
    const auto source = folder / ("tramelo-bench-" + std::to_string(getpid()) + ".qirp");
    const auto saved = folder / ("tramelo-bench-" + std::to_string(getpid()) + "-saved.qirp");
    try {
        SaveProgramFile(source, LargeProgram());
    } catch (const ProgramFileError&) {
        std::fprintf(stderr, "cannot write %s\n", source.c_str());
        return 1;
    }
    std::printf("program: 10000 rows, %ju bytes on disk; SLOW marks a step of %.0f ms or more\n",
                std::uintmax_t(std::filesystem::file_size(source)), SlowMilliseconds);
    // The peak never falls, so this reading is the baseline for the one at the end.
    std::printf("peak memory before the frame: %ld KiB\n", suite::bench::PeakResidentKib());

    MainWindow* frame = nullptr;
    Measure("create the frame with the eight lists", [&] {
        frame = new MainWindow(wxString());
        wxTheApp->SetTopWindow(frame);
        frame->Show();
    });
    ControllerProgram& program = frame->Program();
    Measure("open (read file, clear, load, show)",
            [&] { frame->OpenProgramFile(wxString::FromUTF8(source.string())); });
    int rows = 0;
    for (ListPanel* list : program.Lists())
        rows += list->Grid()->GetNumberRows();
    std::printf("rows in the grids: %d\n", rows);

    Measure("validate every list", [&] { program.CheckCells(); });
    // A failed save is printed inside the step, so its time is still shown and the run goes on.
    Measure("save (lines in file form, write file)", [&] {
        try {
            SaveProgramFile(saved, program.Lines(false));
        } catch (const ProgramFileError&) {
            std::fprintf(stderr, "save failed\n");
        }
    });
    Measure("lines in controller form", [&] { program.Lines(true); });
    Measure("is modified (every list)", [&] { program.IsModified(); });

    ListPanel& buttons = program.List(ListKind::Buttons);
    wxGrid* grid = buttons.Grid();
    Measure("move the current cell (relayout)", [&] { grid->SetGridCursor(1500, 2); });
    Measure("scroll to the last row and repaint", [&] {
        grid->MakeCellVisible(grid->GetNumberRows() - 1, 0);
        grid->Update();
    });
    Measure("edit a cell", [&] {
        grid->SetCellValue(1999, 0, "Editado");
        grid->Refresh();
    });
    Measure("append a row (Agregar)", [&] {
        buttons.AppendRow();
        buttons.Relayout();
    });
    Measure("sort 2001 buttons (Ordenar)", [&] { buttons.Sort(); });
    // SelectRow replaces any earlier selection, so one row goes and 2,000 are left.
    Measure("delete a selected row (Eliminar)", [&] {
        grid->SelectRow(10);
        buttons.DeleteSelectedRows();
        buttons.Relayout();
    });
    // The file is loaded within the step, so reading it counts, and source must still be on disk.
    Measure("merge the same file again", [&] { program.Merge(LoadProgramFile(source)); });
    Measure("clear every list (Nuevo)", [&] { program.Clear(); });
    MeasureUndoAndFind(*frame,
                       folder / ("tramelo-bench-" + std::to_string(getpid()) + "-undo.qirp"));

    std::printf("peak memory (ru_maxrss): %ld KiB\n", suite::bench::PeakResidentKib());
    // Destroy only queues a top-level window for deletion; settling gives events a turn before
    // wxWidgets is shut down.
    frame->Destroy();
    suite::bench::Settle();
    std::filesystem::remove(source);
    std::filesystem::remove(saved);
    // Without wxEntry these two have to be called by hand, in this order.
    wxTheApp->OnExit();
    wxEntryCleanup();
    // Slow steps and missed goals are only printed: they do not change the exit code.
    return 0;
}
