// The hex editor of the configuration dialog with presets of 1 KiB, 64 KiB and 1 MiB (the largest
// a ".hex" file may be): how long a full repaint takes at the top and after scrolling to the
// end, one typed byte at the start (insert, repaint), a forward find of bytes at the very end,
// and reading and saving the ".hex" file. The editor paints only the rows in sight, so its
// repaint should not grow with the preset; the window's goal is a tenth of a second at most.
//
//   xvfb-run -a vantel_hex_editor_bench

#include "bench/support/gui/settle.h"
#include "sniffer/gui/dialogs/hex_editor_control.h"
#include "sniffer/hexedit/hex_find.h"
#include "sniffer/hexedit/hex_preset_file.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

using namespace vantel;

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Repaint(HexEditorControl* editor)
{
    editor->Refresh();
    editor->Update();
    wxTheApp->ProcessPendingEvents();
}

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

}  // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot start wxWidgets: is there a display (xvfb-run)?\n");
        return 2;
    }
    auto* frame =
        new wxFrame(nullptr, wxID_ANY, "hex editor bench", wxDefaultPosition, wxSize(720, 500));
    auto* editor = new HexEditorControl(frame, "onConnect");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(editor, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    suite::bench::SettleUntilShown(*frame);

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "vantel_hex_editor_bench.hex";
    std::printf("%-10s %12s %12s %14s %12s %12s %12s\n", "preset", "paint top", "paint end",
                "typed byte", "find at end", "read .hex", "save .hex");
    for (const std::size_t size :
         {std::size_t{1024}, std::size_t{64 * 1024}, MaxPresetBytes - 64}) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 131) & 0xFF);
        bytes.replace(size - 4, 4, "NEED");
        editor->SetBytes(bytes);
        Repaint(editor);

        constexpr int Rounds = 20;
        auto start = Clock::now();
        for (int i = 0; i < Rounds; ++i)
            Repaint(editor);
        const double paintTop = MillisecondsSince(start) / Rounds;

        editor->ScrollToRow(editor->GetRowCount() - 1);
        start = Clock::now();
        for (int i = 0; i < Rounds; ++i)
            Repaint(editor);
        const double paintEnd = MillisecondsSince(start) / Rounds;

        start = Clock::now();
        for (int i = 0; i < Rounds; ++i) {
            editor->Buffer().MoveCaret(0);
            editor->Buffer().TypeHexDigit(0xA);
            Repaint(editor);
        }
        const double typed = MillisecondsSince(start) / Rounds;

        HexFindState state;
        start = Clock::now();
        const bool found = FindNextInHex(state, editor->Buffer(), "need", false).found;
        const double find = MillisecondsSince(start);

        WriteHexPresetFile(file.string(), editor->Bytes());
        start = Clock::now();
        const std::string reread = ReadHexPresetFile(file.string());
        const double read = MillisecondsSince(start);
        start = Clock::now();
        WriteHexPresetFile(file.string(), reread);
        const double save = MillisecondsSince(start);

        std::printf("%-10zu %9.2f ms %9.2f ms %11.2f ms %9.2f ms %9.2f ms %9.2f ms%s\n", size,
                    paintTop, paintEnd, typed, find, read, save, found ? "" : "  (find missed!)");
    }
    std::filesystem::remove(file);
    frame->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
