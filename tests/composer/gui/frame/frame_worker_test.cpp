// Controller work runs on a worker under the progress window: the frame stays live during a
// paced write, the progress counts, a cancel at any stage closes the port and leaves the next
// write working, and the start-up search does not hold the window up.

#include "suite/gui/progress_window.h"
#include "tests/composer/gui/frame/controller_frame_fixture.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>

namespace tramelo {

namespace {

// A program without raw codes: small, so that a paced write takes about a second.
std::vector<std::string> SmallProgram()
{
    std::vector<std::string> program;
    for (const std::string& line : ValidProgram)
        if (line.rfind("C5 ", 0) != 0 && line.rfind("QCL5", 0) != 0)
            program.push_back(line);
    return program;
}

wxDialog* ProgressWindowShown()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (window->GetName() == suite::ProgressWindowName && window->IsShown())
            return dynamic_cast<wxDialog*>(window);
    return nullptr;
}

// Watches the progress window while a command runs on the window thread: the texts it showed
// and how regularly the window's own timer fired. It can press "Cancelar" once a text
// appears.
class ProgressWatch {
public:
    explicit ProgressWatch(std::function<bool(const wxString&)> cancelOn = {})
        : cancelWhen_(std::move(cancelOn))
    {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
        timer_.Start(10);
    }

    std::vector<wxString> texts;
    int ticksWithWindow = 0;
    bool cancelled = false;
    std::chrono::steady_clock::time_point cancelledAt;

private:
    void Tick()
    {
        wxDialog* window = ProgressWindowShown();
        if (!window)
            return;
        ++ticksWithWindow;
        auto* text = dynamic_cast<wxStaticText*>(window->GetChildren().GetFirst()->GetData());
        if (text && (texts.empty() || texts.back() != text->GetLabel()))
            texts.push_back(text->GetLabel());
        if (cancelWhen_ && !cancelled && text && cancelWhen_(text->GetLabel())) {
            cancelled = true;
            cancelledAt = std::chrono::steady_clock::now();
            auto* button = dynamic_cast<wxButton*>(window->FindWindow(wxID_CANCEL));
            if (button)
                PressButton(button);
        }
    }

    std::function<bool(const wxString&)> cancelWhen_;
    wxTimer timer_;
};

// How many of this process's descriptors are open on the device: the port must be closed
// between operations.
int DescriptorsOpenOn(const std::string& device)
{
    const std::filesystem::path target = std::filesystem::canonical(device);
    int open = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const auto points = std::filesystem::read_symlink(entry.path(), error);
        if (!error && points == target)
            ++open;
    }
    return open;
}

}  // namespace

class WorkerFrameTest : public ControllerFrameTest {
protected:
    void SetUp() override
    {
        ControllerFrameTest::SetUp();
        // Each command first waits for the line to fall silent; the simulator answers at
        // once, so a short silence keeps these many-command tests quick.
        frame->Controller().SetTimeouts(LinkTimeouts{100, 1500, 20});
    }

    void ExpectWrittenWhole(std::size_t lines)
    {
        const wxString done = wxString::Format(
            wxString::FromUTF8("Programa grabado en el controlador (%zu líneas, "), lines);
        EXPECT_TRUE(Status().StartsWith(done)) << Status();
    }
};

TEST_F(WorkerFrameTest, APacedWriteKeepsTheWindowLiveAndCountsItsLines)
{
    StartSimulator({"--pace"});
    Program().Load(SmallProgram());
    const std::size_t lines = Program().Lines(true).size();

    ProgressWatch watch;
    Command(MainWindow::WriteControllerId);
    EXPECT_EQ(Shown(), std::vector<wxString>{VerifyOffer()});
    // The frame's own timer went on firing while the controller was being written.
    EXPECT_GT(watch.ticksWithWindow, 10);
    ExpectWrittenWhole(lines);

    // Every count is of the whole program, never goes back, and reaches the last line.
    const std::regex counted("Grabando: línea ([0-9]+) de ([0-9]+)(\n.*)?");
    int last = 0;
    for (const wxString& text : watch.texts) {
        std::smatch match;
        const std::string utf8 = text.utf8_string();
        if (!std::regex_match(utf8, match, counted))
            continue;
        const int line = std::stoi(match[1]);
        EXPECT_EQ(std::stoul(match[2]), lines) << utf8;
        EXPECT_GE(line, last) << utf8;
        last = line;
    }
    EXPECT_EQ(last, int(lines));
    // The window always says what it is waiting for.
    for (const wxString& text : watch.texts)
        EXPECT_FALSE(text.IsEmpty());
}

TEST_F(WorkerFrameTest, ACancelAtAnyStageClosesThePortAndTheNextWriteWorks)
{
    const struct {
        const char* stage;
        std::vector<std::string> simulator;  // only the line writes need the real line speed
        std::function<bool(const wxString&)> when;
        int command;
        bool incomplete;  // the controller was erased and holds part of a program
    } cases[] = {
        {"erasing",
         {"--erase-ms", "600"},
         [](const wxString& text) { return text.StartsWith("Borrando"); },
         MainWindow::WriteControllerId,
         true},
        {"writing the lines",
         {"--pace"},
         [](const wxString& text) { return text.Contains(wxString::FromUTF8("línea 4 de")); },
         MainWindow::WriteControllerId,
         true},
        {"reading",
         {},
         [](const wxString& text) { return text.StartsWith("Leyendo QTR"); },
         MainWindow::ReadControllerId,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        simulator.reset();
        StartSimulator(c.simulator);
        const std::string device = simulator->Device();
        Program().Load(SmallProgram());
        Program().SetModified(false);
        ClearShown();
        {
            ProgressWatch watch(c.when);
            Command(c.command);
            EXPECT_TRUE(watch.cancelled);
        }
        EXPECT_EQ(DescriptorsOpenOn(device), 0);
        if (c.incomplete) {
            ASSERT_EQ(Shown().size(), 1u);
            EXPECT_EQ(Shown()[0], wxString::FromUTF8(IncompleteProgramText));
        } else {
            EXPECT_TRUE(Shown().empty()) << Shown().front();
        }

        ClearShown();
        Command(MainWindow::WriteControllerId);
        EXPECT_EQ(Shown(), std::vector<wxString>{VerifyOffer()});
        ExpectWrittenWhole(Program().Lines(true).size());
        EXPECT_EQ(DescriptorsOpenOn(device), 0);
    }
}

// What a cancel left is told of that command alone: a read cancelled after a cancelled write
// does not repeat the write's incomplete program.
TEST_F(WorkerFrameTest, ACancelledReadAfterACancelledWriteSaysNothingOfTheWrite)
{
    StartSimulator({"--pace"});
    Program().Load(SmallProgram());
    Program().SetModified(false);
    {
        ProgressWatch watch(
            [](const wxString& text) { return text.Contains(wxString::FromUTF8("línea 4 de")); });
        Command(MainWindow::WriteControllerId);
        ASSERT_TRUE(watch.cancelled);
    }
    ASSERT_EQ(Shown(), std::vector<wxString>{wxString::FromUTF8(IncompleteProgramText)});
    ClearShown();
    {
        ProgressWatch watch([](const wxString& text) { return text.StartsWith("Leyendo QTR"); });
        Command(MainWindow::ReadControllerId);
        ASSERT_TRUE(watch.cancelled);
    }
    EXPECT_TRUE(Shown().empty()) << Shown().front();
    EXPECT_EQ(Status(), "Lectura cancelada");
}

// Pressing Cancelar while the controller keeps sending progress lines and never ends its
// answer: the window does not wait for the command's deadline, and says what state the
// controller may be in.
TEST_F(WorkerFrameTest, CancelarStopsAControllerThatKeepsTalking)
{
    StartSimulator({"--chatter-on", "M"});
    LinkTimeouts timeouts{100, 1500, 20};
    timeouts.commandMs = 60000;
    frame->Controller().SetTimeouts(timeouts);
    const std::string device = simulator->Device();
    ProgressWatch watch([](const wxString& text) { return text.StartsWith("Leyendo QTR: 2 de"); });
    Command(MainWindow::ReadControllerId);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - watch.cancelledAt).count();
    ASSERT_TRUE(watch.cancelled);
    std::cout << "Cancelar took effect after " << seconds << " s\n";
    EXPECT_LT(seconds, 10.0);  // the command's own deadline was a minute away
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], wxString::FromUTF8(CutShortText));
    EXPECT_EQ(Status(), "Lectura cancelada");
    EXPECT_EQ(DescriptorsOpenOn(device), 0);
}

TEST_F(WorkerFrameTest, TheWaitForAKeyOfTheRemoteCanBeCancelledAtOnce)
{
    // Had the wait gone on, the simulator would have learnt a code after three seconds and
    // the row would hold it.
    StartSimulator({"--learn-ms", "3000"});
    Program().Load({"A12 00FF00FF"});
    const std::string device = simulator->Device();
    ProgressWatch watch(
        [](const wxString& text) { return text.StartsWith("Apunte el control remoto"); });
    frame->Actions().LearnRow(List(ListKind::IrAliases), 0);
    EXPECT_TRUE(watch.cancelled);
    EXPECT_EQ(Cell(ListKind::IrAliases, 0, 2), "00FF00FF");  // the row stays as it was
    EXPECT_TRUE(Shown().empty()) << Shown().front();
    EXPECT_EQ(DescriptorsOpenOn(device), 0);
}

TEST_F(WorkerFrameTest, TheStartUpSearchRunsBehindTheWindowAndACommandWaitsForIt)
{
    StartSimulator();
    frame->Controller().StartSearch();
    // Returned at once: the window goes on while the search looks.
    EXPECT_EQ(Status(), "Buscando el controlador...");
    Program().Load(SmallProgram());
    Command(MainWindow::WriteControllerId);
    EXPECT_EQ(Shown(), std::vector<wxString>{VerifyOffer()});
    ExpectWrittenWhole(Program().Lines(true).size());
    EXPECT_EQ(CountOf(SimCommands(), "@"), 1);
}

TEST_F(WorkerFrameTest, TheStartUpSearchSaysWhatItFound)
{
    const struct {
        bool controller;
        const char* said;
    } cases[] = {{true, "Controlador encontrado en "}, {false, "No se encontró el controlador"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        if (c.controller)
            StartSimulator();
        else
            NoController();
        frame->Controller().StartSearch();
        WaitUntil([this] { return Status() != "Buscando el controlador..."; }, 3000);
        EXPECT_TRUE(Status().StartsWith(wxString::FromUTF8(c.said))) << Status();
        simulator.reset();
    }
}

}  // namespace tramelo
