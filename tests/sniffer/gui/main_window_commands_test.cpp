// The commands on the log: Save to File, Find with its two not-found
// messages, an address picked from the list, Cut and Delete, About.

#include "suite/gui/message_window.h"
#include "tests/sniffer/gui/gtk_print_dialog_steps.h"
#include "tests/sniffer/gui/main_window_fixture.h"
#include "tests/support/ui_steps.h"

#include <sys/stat.h>

#include <cstdlib>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/fdrepdlg.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/printdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace vantel {

namespace {

TEST_F(MainWindowTest, SaveToFileWritesCrLfLinesUnderTheProtocolsName)
{
    TemporaryFolder folder;
    window->Settings().protocol = SnifferProtocol::UDP;
    window->Settings().port = 514;
    window->Log().AppendBatch("first line\n\nthird \xC3\xA9\n", 0);
    wxString offered;
    boxes.SetResponder([&](wxDialog& dialog) {
        auto* files = dynamic_cast<wxFileDialog*>(&dialog);
        if (files == nullptr)
            return wxID_CANCEL;
        offered = files->GetFilename();
        files->SetPath(wxString((folder.Path() / "saved").string()));
        return wxID_OK;
    });
    Command(MainWindow::SaveToFileId);
    EXPECT_EQ(offered, "UDP_Port_514_Capture");
    // The first filter is text files: the name gets its extension.
    EXPECT_EQ(ReadFile(folder.Path() / "saved.txt"), "first line\r\n\r\nthird \xC3\xA9\r\n");
}

// The mode bits of a file.
mode_t ModeOf(const std::filesystem::path& file)
{
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return status.st_mode & 07777;
}

// The umask of a test, back as it was afterwards.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(previous_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t previous_;
};

TEST_F(MainWindowTest, SaveToFileAsksBeforeReplacingTheNameWithItsExtensionAndKeepsItsRights)
{
    const ScopedUmask mask(027);
    TemporaryFolder folder;
    folder.Write("report.txt", "private notes\n");
    ::chmod((folder.Path() / "report.txt").c_str(), 0600);
    window->Log().AppendBatch("user alice\npassword hunter2\n", 0);

    // "report" is typed; Vantel adds ".txt", so it is "report.txt" that would be replaced.
    int answer = wxID_NO;
    int fileDialogs = 0;
    boxes.SetResponder([&](wxDialog& dialog) -> int {
        if (auto* files = dynamic_cast<wxFileDialog*>(&dialog)) {
            // After No the dialog comes back for another name; the user gives up there.
            if (++fileDialogs > 1 && answer == wxID_NO)
                return wxID_CANCEL;
            files->SetPath(wxString((folder.Path() / "report").string()));
            return wxID_OK;
        }
        return answer;
    });
    Command(MainWindow::SaveToFileId);
    ASSERT_EQ(boxes.Dialogs().size(), 3u) << "file dialog, question, file dialog again";
    EXPECT_EQ(boxes.Dialogs()[1].message,
              "\"report.txt\" already exists. Do you want to replace it?");
    EXPECT_EQ(boxes.Dialogs()[1].buttonSet, suite::MessageButtons::YesNoCancel);
    EXPECT_EQ(folder.Read("report.txt"), "private notes\n") << "No keeps the file";

    boxes.Clear();
    answer = wxID_YES;
    fileDialogs = 0;
    Command(MainWindow::SaveToFileId);
    EXPECT_EQ(boxes.Dialogs().size(), 2u);
    EXPECT_EQ(folder.Read("report.txt"), "user alice\r\npassword hunter2\r\n");
    EXPECT_EQ(ModeOf(folder.Path() / "report.txt"), 0600u) << "a replaced file keeps its rights";

    // A new file gets what the umask leaves of 0666, as any program's new file.
    boxes.SetResponder([&](wxDialog& dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(&dialog))
            files->SetPath(wxString((folder.Path() / "fresh").string()));
        return wxID_OK;
    });
    boxes.Clear();
    Command(MainWindow::SaveToFileId);
    EXPECT_EQ(boxes.Dialogs().size(), 1u) << "no question for a new name";
    EXPECT_EQ(ModeOf(folder.Path() / "fresh.txt"), 0640u);
}

TEST_F(MainWindowTest, FindSelectsMatchesAndSaysWhenThereAreNoMore)
{
    window->Log().AppendBatch("10.0.0.7 : 1025 Length = 3 bytes\nother\n10.0.0.7 again\n", 0);
    Command(MainWindow::FindId);
    ASSERT_NE(window->FindDialog(), nullptr);

    const auto findNext = [&](const wxString& text) {
        wxFindDialogEvent event(wxEVT_FIND_NEXT, window->FindDialog()->GetId());
        event.SetEventObject(window->FindDialog());
        event.SetFindString(text);
        event.SetFlags(wxFR_DOWN);
        window->ProcessWindowEvent(event);
        // The search runs on a worker; its end selects the match or opens a box.
        ASSERT_TRUE(WaitFor([&] { return !window->IsFinding(); }));
    };
    findNext("10.0.0.7");
    EXPECT_EQ(window->Log().SelectedLogText(), "10.0.0.7");
    EXPECT_EQ(window->Log().SelectionStart(), 0);
    findNext("10.0.0.7");
    EXPECT_EQ(window->Log().SelectionStart(), 39);
    EXPECT_EQ(StatusText(1), "");
    // Past the last one, Find goes on once from the top and says so.
    findNext("10.0.0.7");
    EXPECT_EQ(window->Log().SelectionStart(), 0);
    EXPECT_EQ(StatusText(1), "Passed the end of the log, continued from the top");
    findNext("absent");
    EXPECT_EQ(boxes.Messages(), (std::vector<wxString>{"\"absent\" Not Found"}));
    // Nothing was lost by searching.
    EXPECT_EQ(window->Log().LogLineCount(), 3U);
}

TEST_F(MainWindowTest, PickingAnAddressOpensFindHoldingIt)
{
    window->AddressList().Append("192.168.1.20");
    window->AddressList().SetSelection(0);
    wxCommandEvent picked(wxEVT_CHOICE, MainWindow::AddressesId);
    picked.SetEventObject(&window->AddressList());
    picked.SetString("192.168.1.20");
    window->ProcessWindowEvent(picked);
    ASSERT_NE(window->FindDialog(), nullptr);
    EXPECT_EQ(window->FindData().GetFindString(), "192.168.1.20");
}

// The real find dialog with the defaults it opens with: typed text and a click on "Find" go
// down from the start of the log, both from the Find command and from an address picked.
TEST_F(MainWindowTest, FindWithItsDefaultsReachesTheFirstOccurrence)
{
    window->Log().AppendBatch("first line\nhello from 10.0.0.7\n10.0.0.7 says hello\n", 0);
    const auto findThroughTheDialog = [&](const wxString& typed) {
        wxFindReplaceDialog* dialog = window->FindDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(WaitFor([&] { return dialog->IsShownOnScreen(); }));
        if (!typed.empty()) {
            wxTextCtrl* field = nullptr;
            for (wxWindow* child : dialog->GetChildren())
                if (auto* text = dynamic_cast<wxTextCtrl*>(child))
                    field = text;
            ASSERT_NE(field, nullptr);
            TypeInto(field, typed);
        }
        auto* find = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_FIND));
        ASSERT_NE(find, nullptr);
        Click(find);
        ASSERT_TRUE(WaitFor([&] { return !window->IsFinding() && window->Log().HasSelection(); }));
    };

    Command(MainWindow::FindId);
    findThroughTheDialog("hello");
    EXPECT_EQ(window->Log().SelectionStart(), 11U);
    EXPECT_EQ(window->Log().SelectedLogText(), "hello");
    EXPECT_TRUE(boxes.Messages().empty());

    window->Log().SetSelection(0, 0);
    window->AddressList().Append("10.0.0.7");
    window->AddressList().SetSelection(0);
    wxCommandEvent picked(wxEVT_CHOICE, MainWindow::AddressesId);
    picked.SetEventObject(&window->AddressList());
    picked.SetString("10.0.0.7");
    window->ProcessWindowEvent(picked);
    findThroughTheDialog("");
    EXPECT_EQ(window->Log().SelectionStart(), 22U);
    EXPECT_EQ(window->Log().SelectedLogText(), "10.0.0.7");
    EXPECT_TRUE(boxes.Messages().empty());
}

// An address picked while the caret is below its last occurrence, as after reading the log to
// its end: the real dialog's Find goes on from the top instead of saying "Not Found".
TEST_F(MainWindowTest, PickingAnAddressBelowItsLastOccurrenceFindsItFromTheTop)
{
    const std::string text = "first line\nhello from 10.0.0.7\nlast line\n";
    window->Log().AppendBatch(text, 0);
    window->Log().SetSelection(text.size(), text.size());
    window->AddressList().Append("10.0.0.7");
    window->AddressList().SetSelection(0);
    wxCommandEvent picked(wxEVT_CHOICE, MainWindow::AddressesId);
    picked.SetEventObject(&window->AddressList());
    picked.SetString("10.0.0.7");
    window->ProcessWindowEvent(picked);

    wxFindReplaceDialog* dialog = window->FindDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([&] { return dialog->IsShownOnScreen(); }));
    auto* find = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_FIND));
    ASSERT_NE(find, nullptr);
    Click(find);
    ASSERT_TRUE(WaitFor([&] { return !window->IsFinding() && window->Log().HasSelection(); }));
    EXPECT_EQ(window->Log().SelectionStart(), 22U);
    EXPECT_EQ(window->Log().SelectedLogText(), "10.0.0.7");
    EXPECT_EQ(StatusText(1), "Passed the end of the log, continued from the top");
    EXPECT_TRUE(boxes.Messages().empty()) << "no \"Not Found\"";
}

TEST_F(MainWindowTest, CutAndDeleteEditTheReadOnlyLog)
{
    window->Log().AppendBatch("keep\ncut me\ndelete me\n", 0);
    window->Log().SetSelection(5, 12);  // "cut me\n"
    Command(MainWindow::CutId);
    EXPECT_EQ(window->Log().LogText(), "keep\ndelete me\n");
    window->Log().SetSelection(5, 15);
    Command(MainWindow::DeleteId);
    EXPECT_EQ(window->Log().LogText(), "keep\n");
    // With nothing selected they do nothing.
    Command(MainWindow::DeleteId);
    EXPECT_EQ(window->Log().LogText(), "keep\n");
}

TEST_F(MainWindowTest, KeepAtMostNLinesDropsTheOldest)
{
    window->Settings().maxLogLines = 3;
    window->Log().AppendBatch("1\n2\n", window->Settings().maxLogLines);
    window->Log().AppendBatch("3\n4\n5\n", window->Settings().maxLogLines);
    EXPECT_EQ(window->Log().LogText(),
              "---- 2 older lines removed: the log keeps the last 3 lines\n3\n4\n5\n");
    window->Log().AppendBatch("6\n", window->Settings().maxLogLines);
    EXPECT_EQ(window->Log().LogText(),
              "---- 3 older lines removed: the log keeps the last 3 lines\n4\n5\n6\n");
}

TEST_F(MainWindowTest, AboutShowsTheVersion)
{
    Command(MainWindow::AboutId);
    ASSERT_EQ(boxes.Dialogs().size(), 1U);
    EXPECT_EQ(boxes.Dialogs()[0].title, "About Vantel");
    EXPECT_TRUE(boxes.Dialogs()[0].message.Matches("*\n*.*.*.*\n*")) << boxes.Dialogs()[0].message;
}

}  // namespace

namespace {

// Through GTK's own dialog, printing to a PDF file: "Selection" is offered and chosen in
// advance when the log has one, no page range is offered, and what the user picks is printed.
TEST_F(MainWindowTest, PrintWritesTheLogOrTheSelectionThroughThePrintDialog)
{
    TemporaryFolder folder;
    window->Log().AppendBatch("first printed line\nsecond printed line\n", 0);
    window->Log().SetSelection(6, 13);  // "printed"
    PrintDialogDriver driver;
    bool chooseSelection = false;
    int printIndex = 0;
    const auto pdf = [&](int index) {
        return folder.Path() / ("print" + std::to_string(index) + ".pdf");
    };
    boxes.SetResponder([&](wxDialog& dialog) {
        if (dynamic_cast<wxPrintDialogBase*>(&dialog) == nullptr)
            return wxID_CANCEL;
        PresetPrintToPdf(dialog, pdf(++printIndex));
        driver.ChooseRangeAndPrint(chooseSelection);
        return wxID_NONE;  // the dialog runs for real
    });

    Command(MainWindow::PrintId);
    EXPECT_TRUE(driver.Offer().found);
    EXPECT_TRUE(driver.Offer().selectionShown);
    EXPECT_TRUE(driver.Offer().selectionChosen);
    EXPECT_FALSE(driver.Offer().pageRangeShown);
    std::string all;
    EXPECT_TRUE(WaitFor([&] {
        all = PdfText(pdf(1));
        return all.find("second printed line") != std::string::npos;
    })) << all;
    EXPECT_NE(all.find("first printed line"), std::string::npos) << all;

    chooseSelection = true;
    Command(MainWindow::PrintId);
    std::string selection;
    EXPECT_TRUE(WaitFor([&] {
        selection = PdfText(pdf(2));
        return selection.find("printed") != std::string::npos;
    })) << selection;
    EXPECT_EQ(selection.find("first"), std::string::npos) << selection;

    // Without a selection the dialog still offers the choice, with "All Pages" chosen.
    window->Log().SetSelection(0, 0);
    chooseSelection = false;
    Command(MainWindow::PrintId);
    EXPECT_TRUE(driver.Offer().selectionShown);
    EXPECT_FALSE(driver.Offer().selectionChosen);
    std::string again;
    EXPECT_TRUE(WaitFor([&] {
        again = PdfText(pdf(3));
        return again.find("second printed line") != std::string::npos;
    })) << again;
}

}  // namespace

namespace {

TEST_F(MainWindowTest, WhoIsAndTheOrganizerAreCreatedOnceAndReused)
{
    window->Log().AppendBatch("10.0.0.7 : 1025 TCP Data In Length 3 bytes\nnext\n", 0);
    window->Log().SetSelection(0, 8);
    Command(MainWindow::WhoisId);
    auto* target = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("target", window));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetValue(), "10.0.0.7");
    EXPECT_TRUE(target->GetParent()->IsShownOnScreen());
    wxWindow* whois = wxGetTopLevelParent(target);

    window->Log().SetSelection(0, 0);
    Command(MainWindow::WhoisId);
    EXPECT_EQ(target->GetValue(), "");
    EXPECT_EQ(wxGetTopLevelParent(wxWindow::FindWindowByName("target", window)), whois);

    TemporaryFolder folder;
    window->Settings().saveCaptures = true;
    window->Settings().captureFolder = folder.Setting();
    Command(MainWindow::OrganizeCapturesId);
    Command(MainWindow::OrganizeCapturesId);
    int organizers = 0;
    for (wxWindow* child : window->GetChildren())
        if (child->IsTopLevel() && child->GetLabel() == "Vantel Capture Organizer" &&
            child->IsShown())
            ++organizers;
    EXPECT_EQ(organizers, 1);
}

}  // namespace

}  // namespace vantel
