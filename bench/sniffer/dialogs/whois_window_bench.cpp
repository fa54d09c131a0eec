// The WhoIs window showing link-heavy answers from a local server, up to the client's 1 MiB
// limit: the longest stall of the window's event loop from Lookup until the answer is shown
// (and half a second after, for the text view's own layout), and how long showing took. Answers
// of 72-character lines and of one single line (which the window breaks into lines of at most
// 1,000 characters). The window's goal is a tenth of a second at most; the toolkit's
// own link detection took 27 s at 256 KiB.
//
//   xvfb-run -a vantel_whois_window_bench

#include "bench/support/gui/settle.h"
#include "bench/support/gui/stall_meter.h"
#include "sniffer/gui/dialogs/whois_window.h"
#include "tests/support/local_whois_server.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/textctrl.h>

#include <chrono>
#include <cstdio>
#include <string>

using namespace vantel;

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

std::string LinkAnswer(std::size_t size, std::size_t lineLength)
{
    std::string answer;
    std::size_t line = 0;
    while (answer.size() < size) {
        answer += "http://a.example/ ";
        line += 18;
        if (lineLength != 0 && line >= lineLength) {
            answer += "\r\n";
            line = 0;
        }
    }
    answer.resize(size);
    return answer;
}

void RunUntil(const std::function<bool()>& done, Clock::duration limit)
{
    const auto end = Clock::now() + limit;
    while (!done() && Clock::now() < end) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxMilliSleep(1);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot start wxWidgets: is there a display (xvfb-run)?\n");
        return 2;
    }
    auto* frame =
        new wxFrame(nullptr, wxID_ANY, "WhoIs bench", wxDefaultPosition, wxSize(300, 200));
    frame->Show();
    suite::bench::SettleUntilShown(*frame);

    std::printf("%-10s %-12s %8s %14s %16s\n", "answer KiB", "lines", "links", "shown after",
                "longest stall");
    struct Shape {
        const char* name;
        std::size_t lineLength;
    };
    for (const Shape shape : {Shape{"72 chars", 72}, Shape{"one line", 0}}) {
        for (const std::size_t size :
             {std::size_t{64 * 1024}, std::size_t{256 * 1024}, std::size_t{1024 * 1024} - 16}) {
            const std::string answer = LinkAnswer(size, shape.lineLength);
            LocalWhoisServer server(LocalWhoisServer::Behaviour::AnswerAndClose, answer);
            WhoisOptions options;
            options.port = server.Port();
            auto* window = new WhoisWindow(frame, options);
            window->Show();
            suite::bench::SettleUntilShown(*window);
            static_cast<wxTextCtrl*>(wxWindow::FindWindowByName("target", window))
                ->ChangeValue("example.com");
            static_cast<wxComboBox*>(wxWindow::FindWindowByName("service", window))
                ->SetValue("127.0.0.1");
            auto* result = static_cast<wxTextCtrl*>(wxWindow::FindWindowByName("result", window));

            suite::bench::StallMeter stalls;
            stalls.Start();
            const auto started = Clock::now();
            Clock::time_point shown{};
            wxCommandEvent press(wxEVT_BUTTON);
            for (wxWindow* child : window->GetChildren().front()->GetChildren())
                if (auto* button = dynamic_cast<wxButton*>(child);
                    button && button->GetLabel() == "Lookup") {
                    press.SetId(button->GetId());
                    press.SetEventObject(button);
                    button->ProcessWindowEvent(press);
                }
            RunUntil(
                [&] {
                    if (shown == Clock::time_point{} && !window->IsLookingUp())
                        shown = Clock::now();
                    return !window->IsLookingUp();
                },
                std::chrono::seconds(120));
            // The text view lays its lines out on idle: go on measuring for a while.
            result->ShowPosition(result->GetLastPosition());
            RunUntil([] { return false; }, std::chrono::milliseconds(500));
            stalls.Stop();
            const std::size_t links = (result->GetLastPosition() + 1) / 18;
            std::printf("%-10zu %-12s %8zu %11.0f ms %13.0f ms\n", size / 1024, shape.name, links,
                        Milliseconds(shown - started), Milliseconds(stalls.LongestGap()));
            std::fflush(stdout);
            window->Destroy();
            suite::bench::Settle();
        }
    }
    frame->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
