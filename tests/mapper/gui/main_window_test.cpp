// The main window: start-up state, the page menu, page commands with undo, the close question,
// help and about, pages whose picture is missing or larger than the screen.
#include "tests/mapper/gui/vistrel_window_fixture.h"

#include "mapper/gui/dialogs/page_dialog.h"
#include "mapper/gui/help_texts.h"
#include "mapper/project/project_file.h"
#include "suite/gui/messages.h"
#include "tests/support/file_bytes.h"
#include "tests/support/ui_steps.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <fstream>
#include <functional>

using namespace vistrel;

namespace {
// Reads the check marks of the page items in page order. The items have consecutive ids from
// FirstPageItemId, so count must not exceed the number of pages in the menu.
std::vector<bool> PageItemChecks(wxMenuBar* bar, std::size_t count)
{
    std::vector<bool> checks;
    for (std::size_t i = 0; i < count; ++i)
        checks.push_back(bar->IsChecked(MainWindow::FirstPageItemId + static_cast<int>(i)));
    return checks;
}
}  // namespace

TEST(VistrelStartUp, AnEmptyProjectShowsNoPageAndDisablesWhatNeedsOne)
{
    // The recorder comes before the window so that it also catches a box raised while the window
    // is being built, and it is destroyed after the guard.
    ModalDialogRecorder boxes;
    auto* window = new MainWindow();
    FrameGuard guard(window);
    window->Show();
    YieldToUi();
    EXPECT_EQ(window->GetTitle(), "Vistrel");
    wxMenuBar* bar = window->GetMenuBar();
    // Top-level menus are addressed by position, so moving a menu in the bar changes what these
    // two lines test.
    EXPECT_FALSE(bar->IsEnabledTop(1)) << "Editar";
    EXPECT_FALSE(bar->IsEnabledTop(2)) << "Página";
    for (int id : {MainWindow::SaveProjectId, MainWindow::ModifyProjectId, MainWindow::TransferId})
        EXPECT_FALSE(bar->IsEnabled(id)) << id;
    for (int id : {MainWindow::NewProjectId, MainWindow::OpenProjectId, MainWindow::ExitId,
                   MainWindow::HelpId, MainWindow::AboutId})
        EXPECT_TRUE(bar->IsEnabled(id)) << id;
    // The tool bar keeps its own enabled states, so a command disabled in the menu has to be
    // checked here again.
    for (int id : {MainWindow::SaveProjectId, MainWindow::TransferId, MainWindow::AddPageId,
                   MainWindow::ModeNormalId, MainWindow::ModeEqualSizeId})
        EXPECT_FALSE(window->GetToolBar()->GetToolEnabled(id)) << id;
    // The page view is 400 x 200 unless the window must be wider for its tool bar.
    EXPECT_GE(window->View().GetClientSize().GetWidth(), 400);
    EXPECT_EQ(window->View().GetClientSize().GetHeight(), 200);
    EXPECT_EQ(window->GetClientSize(), window->View().GetSize()) << "the window fits the page view";
    EXPECT_TRUE(boxes.Dialogs().empty());
}

TEST_F(VistrelWindowTest, TheProjectOpensOnItsInitialPageWithEverythingEnabled)
{
    // With a project loaded, the title grows from the bare "Vistrel" to name the project, the
    // shown page and the editing mode.
    EXPECT_EQ(Window().GetTitle(), "Vistrel - Casa - Inicio - modo normal");
    wxMenuBar* bar = Window().GetMenuBar();
    EXPECT_TRUE(bar->IsEnabledTop(1));
    EXPECT_TRUE(bar->IsEnabledTop(2));
    EXPECT_EQ(bar->GetLabel(MainWindow::FirstPageItemId), "Inicio");
    EXPECT_EQ(bar->GetLabel(MainWindow::FirstPageItemId + 1), "Luces");
    EXPECT_EQ(PageItemChecks(bar, 2), (std::vector<bool>{true, false}));
    EXPECT_TRUE(bar->IsChecked(MainWindow::ModeNormalId));
    // The view takes the size of the page's picture, 600 x 400, and the window then fits itself
    // around the view.
    EXPECT_EQ(View().GetClientSize(), wxSize(600, 400));
    EXPECT_EQ(Window().GetClientSize(), View().GetSize());
    EXPECT_EQ(Window().GetToolBar()->GetToolShortHelp(MainWindow::ModeAlignTopId), "alinear sup.");
}

TEST_F(VistrelWindowTest, ThePageMenuShowsTheChosenPageAndMarksIt)
{
    // Leaves Normal mode first; otherwise the checks that the new page starts in Normal would pass
    // without any reset.
    Command(MainWindow::ModeAlignLeftId);
    Command(MainWindow::FirstPageItemId + 1);
    EXPECT_EQ(Window().ShownPage(), 1u);
    EXPECT_EQ(PageItemChecks(Window().GetMenuBar(), 2), (std::vector<bool>{false, true}));
    EXPECT_EQ(Window().GetTitle(), "Vistrel - Casa - Luces - modo normal")
        << "a new page starts in Normal mode";
    EXPECT_TRUE(Window().GetToolBar()->GetToolState(MainWindow::ModeNormalId));
}

TEST_F(VistrelWindowTest, ChoosingTheSecondOfTwoPagesOfOneNameShowsTheFirst)
{
    // The step goes straight into the history, past the window's own commands, so RefreshProject
    // has to be called for the menu to gain its third item.
    Window().History().Do(EditedProject(), AddPageStep(Page("Inicio")));
    Window().RefreshProject({});
    EXPECT_EQ(PageItemChecks(Window().GetMenuBar(), 3), (std::vector<bool>{true, false, true}))
        << "every item of the shown name is marked";
    // The page is found by its name, so item 2 leads to the first "Inicio", page 0. The marks now
    // follow the item that was chosen, whereas after a refresh they follow the name.
    Command(MainWindow::FirstPageItemId + 2);
    EXPECT_EQ(Window().ShownPage(), 0u);
    EXPECT_EQ(PageItemChecks(Window().GetMenuBar(), 3), (std::vector<bool>{false, false, true}));
}

TEST_F(VistrelWindowTest, DeletingAPageAsksAndUndoBringsItBack)
{
    // An answer stays in force for later boxes until it is changed. No comes first, to show that
    // the question alone deletes nothing.
    boxes.SetAnswer(wxID_NO);
    Command(MainWindow::DeletePageId);
    ASSERT_EQ(boxes.Dialogs().size(), 1u);
    EXPECT_EQ(boxes.Dialogs()[0].title, wxString::FromUTF8("ATENCIÓN"));
    EXPECT_EQ(boxes.Dialogs()[0].message, wxString::FromUTF8("Eliminar la página del proyecto?"));
    EXPECT_EQ(EditedProject().PageCount(), 2u);

    boxes.SetAnswer(wxID_YES);
    Command(MainWindow::DeletePageId);
    ASSERT_EQ(EditedProject().PageCount(), 1u);
    // The project does not promote the remaining page: the initial page is left blank until the
    // undo restores its name.
    EXPECT_EQ(EditedProject().InitialPage(), "") << "the initial page was deleted";
    EXPECT_EQ(Window().ShownPage(), 0u);
    EXPECT_EQ(EditedProject().PageAt(0).Name(), "Luces");

    // One undo has to restore the page at its old index, its two regions and the initial page.
    // That is the saved state again, so the project no longer counts as modified.
    Command(wxID_UNDO);
    ASSERT_EQ(EditedProject().PageCount(), 2u);
    EXPECT_EQ(EditedProject().InitialPage(), "Inicio");
    EXPECT_EQ(EditedProject().PageAt(0).Regions().size(), 2u);
    EXPECT_FALSE(EditedProject().IsModified());
    EXPECT_EQ(Window().GetMenuBar()->GetLabel(MainWindow::FirstPageItemId), "Inicio");
}

TEST_F(VistrelWindowTest, UndoingAnEditOnAnotherPageShowsThatPage)
{
    // The first region spans 50 to 150 across and 50 to 120 down, so (100, 85) is its centre and
    // the click selects it.
    ClickInView(100, 85);
    PressKey(WXK_DELETE);
    // Moves to the other page before undoing, so that the undo itself has to switch back to the
    // page it changes.
    Command(MainWindow::FirstPageItemId + 1);
    Command(wxID_UNDO);
    EXPECT_EQ(Window().ShownPage(), 0u);
    EXPECT_EQ(EditedProject().PageAt(0).Regions().size(), 2u);
    // The view holds its own scaled list of regions; it must be rebuilt along with the project's.
    EXPECT_EQ(View().Scaled()->Count(), 2u);
    EXPECT_EQ(View().Selected(), 0) << "the region that came back is selected";
}

// The test display runs in the C locale, as an English desktop would: the words stay Vistrel's.
TEST_F(VistrelWindowTest, QuestionsAndNoticesSpeakSpanishWhateverTheDesktop)
{
    // One answer serves both boxes: No keeps the page, and the about box just closes.
    boxes.SetAnswer(wxID_NO);
    Command(MainWindow::DeletePageId);
    Command(MainWindow::AboutId);
    ASSERT_EQ(boxes.Dialogs().size(), 2u);
    EXPECT_EQ(boxes.Dialogs()[0].buttons,
              (std::vector<wxString>{wxString::FromUTF8("Sí"), "No", "Cancelar"}));
    EXPECT_EQ(boxes.Dialogs()[1].title, "Acerca del Vistrel");
    EXPECT_EQ(boxes.Dialogs()[1].buttons, std::vector<wxString>{"Aceptar"});
}

// A project that cannot be read at start-up is told once the window is on the screen, over
// it, instead of in a box of its own before there is a window.
TEST(VistrelStartUp, AProjectThatCannotBeReadIsToldOverTheShownWindow)
{
    // This test runs without the window fixture, so it chooses the message language itself; the
    // button text checked at the end depends on it.
    suite::SetMessageStyle({suite::SpanishMessageLanguage()});
    const suite::test::TemporaryFolder folder;
    // The temporary stream is closed at the end of this statement, so the cut-off tag is on disk
    // before the window reads the file.
    std::ofstream(folder / "roto.xml") << "<proyecto";
    ModalDialogRecorder boxes;
    MainWindow* window = nullptr;
    bool windowOnScreen = false;
    // Runs at the moment a box appears. The window pointer is captured by reference and is still
    // null while the constructor runs, so a box shown that early would leave the flag false.
    boxes.SetResponder([&](wxDialog&) {
        windowOnScreen = window != nullptr && window->IsShownOnScreen();
        return wxID_OK;
    });
    window = new MainWindow(folder / "roto.xml");
    FrameGuard guard(window);
    YieldToUi();
    EXPECT_TRUE(boxes.Dialogs().empty()) << "nothing shows before the window";

    // The box is later compared with the window's own centre, so the window gets a definite
    // position before it is shown.
    window->Move(300, 200);
    window->Show();
    // The report arrives through the event loop some time after Show, hence the wait of up to five
    // seconds. It must be an ASSERT, because the first dialog is read next.
    ASSERT_TRUE(WaitUntil([&] { return !boxes.Dialogs().empty(); }, 5000));
    const RecordedDialog& box = boxes.Dialogs()[0];
    EXPECT_TRUE(windowOnScreen);
    EXPECT_EQ(box.title, "ERROR");
    EXPECT_FALSE(box.message.empty());
    EXPECT_EQ(box.buttons, std::vector<wxString>{"Aceptar"});
    const wxRect shown = window->GetScreenRect();
    // Halving whole pixel sizes drops half a pixel when a size is odd, so the centres may differ
    // by one.
    EXPECT_NEAR(box.rect.x + box.rect.width / 2, shown.x + shown.width / 2, 1);
    EXPECT_NEAR(box.rect.y + box.rect.height / 2, shown.y + shown.height / 2, 1);
}

TEST_F(VistrelWindowTest, ClosingAChangedProjectAsksAndCancelKeepsTheWindow)
{
    ClickInView(100, 85);
    // Makes the project differ from its file: the arrow key moves the selected region's left edge
    // from 50 to 51.
    PressKey(WXK_RIGHT);
    boxes.SetAnswer(wxID_CANCEL);
    Window().Close();
    YieldToUi();
    // ASSERT, because the second Close below would otherwise act on a window that is gone.
    ASSERT_TRUE(WindowAlive());
    ASSERT_EQ(boxes.Dialogs().size(), 1u);
    EXPECT_EQ(boxes.Dialogs()[0].message,
              "El proyecto fue modificado y no guardado. Desea guardarlo?");
    EXPECT_EQ(boxes.Dialogs()[0].title, wxString::FromUTF8("ATENCIÓN"));

    boxes.SetAnswer(wxID_YES);
    Window().Close();
    YieldToUi();
    EXPECT_FALSE(WindowAlive());
    // The window is gone, so the result is read from the file into a fresh project.
    Project reread;
    ReadProject(projectFile, reread);
    EXPECT_EQ(reread.PageAt(0).Regions()[0].Left(), 51) << "Yes saved the change";
}

// "Sí" promises the edit is kept: when the save fails (the card with the project was pulled
// out) the window stays open with the edit, however the close was asked for.
TEST_F(VistrelWindowTest, ASaveThatFailsOnClosingKeepsTheWindowAndTheEdit)
{
    ClickInView(100, 85);
    PressKey(WXK_RIGHT);
    ASSERT_TRUE(EditedProject().IsModified());
    // Removing the folder after the edit leaves the project changed and its file with nowhere to
    // be written.
    std::filesystem::remove_all(folder);

    struct Route {
        const char* name;
        std::function<bool()> close;  // true when the close was refused
    };
    const Route routes[] = {
        {"Archivo > Salir",
         [this] {
             // A menu command returns no result, so the window still being there is the sign that
             // the close was refused.
             Command(MainWindow::ExitId);
             return WindowAlive();
         }},
        {"the close box",
         [this] {
             // wxWidgets returns false from Close when the handler vetoed it.
             return !Window().Close();
         }},
        {"logging out",
         [] {
             // The end of a session is announced to the application object, not to a window.
             // SetCanVeto is needed because wxWidgets accepts a veto only on an event that allows
             // one.
             wxCloseEvent logout(wxEVT_QUERY_END_SESSION);
             logout.SetCanVeto(true);
             wxTheApp->ProcessEvent(logout);
             return logout.GetVeto();
         }},
    };
    boxes.SetAnswer(wxID_YES);
    // The routes share one window: a refused close leaves the edit unsaved, so the next route is
    // asked the same question again.
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        // The messages are compared as a complete list, so those of the previous route must go
        // first.
        boxes.Clear();
        EXPECT_TRUE(route.close());
        YieldToUi();
        ASSERT_TRUE(WindowAlive());
        EXPECT_EQ(
            boxes.Messages(),
            (std::vector<wxString>{"El proyecto fue modificado y no guardado. Desea guardarlo?",
                                   "No se pudo guardar el archivo"}));
        EXPECT_TRUE(EditedProject().IsModified());
        EXPECT_EQ(PageRect(0).left, First.left + 1) << "the edit is still there";
    }

    // Once the card is back, "Sí" saves and closes.
    std::filesystem::create_directories(folder);
    // The answer is still Yes from before the loop; only the recorded boxes are dropped.
    boxes.Clear();
    Command(MainWindow::ExitId);
    EXPECT_FALSE(WindowAlive());
    Project reread;
    ReadProject(projectFile, reread);
    EXPECT_EQ(reread.PageAt(0).Regions()[0].Left(), First.left + 1);
}

TEST_F(VistrelWindowTest, ClosingAnUnchangedProjectAsksNothing)
{
    ClickInView(100, 85);
    PressKey(WXK_RIGHT);
    // Undo brings the project back to what was saved, which clears the modified state although
    // keys were pressed and the history was used.
    PressKey('Z', wxMOD_CONTROL);  // back to the saved state
    Window().Close();
    YieldToUi();
    EXPECT_FALSE(WindowAlive());
    EXPECT_TRUE(boxes.Dialogs().empty());
}

TEST_F(VistrelWindowTest, HelpAndAboutShowTheirTexts)
{
    Command(MainWindow::HelpId);
    // Alt+/ is the keyboard shortcut for the about box, which is why a second dialog is expected
    // without a second command.
    PressKey('/', wxMOD_ALT);
    ASSERT_EQ(boxes.Dialogs().size(), 2u);
    EXPECT_EQ(boxes.Dialogs()[0].title, "Ayuda");
    // This only shows that the box displays HelpText; the three checks after it pin the start, a
    // middle part and the end of the text itself.
    EXPECT_EQ(boxes.Dialogs()[0].message, HelpText());
    EXPECT_TRUE(
        HelpText().StartsWith(wxString::FromUTF8("Modos de edición:\nNORMAL: permite crear")));
    EXPECT_TRUE(HelpText().Contains(
        wxString::FromUTF8("Delete elimina la región seleccionada\nEsc cancela")));
    EXPECT_TRUE(HelpText().EndsWith("Rehacer (Ctrl+Y o Ctrl+Shift+Z) lo rehace\n"));
    EXPECT_EQ(boxes.Dialogs()[1].title, "Acerca del Vistrel");
    EXPECT_EQ(boxes.Dialogs()[1].message, "Vistrel V12.10.01");
}

TEST_F(VistrelWindowTest, AMissingPictureShowsABlankPageOfTheStoredSizeThatStaysEditable)
{
    std::filesystem::remove(folder / "inicio.png");
    // The window already open has loaded the picture, so the project is opened again to meet the
    // missing file. The 600 x 400 then comes from the size stored in the project.
    OpenWindow(projectFile);
    EXPECT_EQ(View().GetClientSize(), wxSize(600, 400));
    EXPECT_EQ(Window().GetStatusBar()->GetStatusText(), "Falta la imagen inicio.png");
    // The page is shown at full size, so the dragged corners become the region's coordinates
    // unchanged, and it is appended after the two existing regions as index 2.
    DragInView(400, 300, 450, 350, false);
    ASSERT_EQ(EditedProject().PageAt(0).Regions().size(), 3u);
    EXPECT_EQ(PageRect(2), (ViewRect{400, 300, 450, 350}));
}

TEST_F(VistrelWindowTest, APictureLargerThanTheScreenIsScaledAndEditsAreWrittenInPicturePixels)
{
    // The picture has to exceed the display's work area; the ASSERT on the scale below stops the
    // test on a screen large enough to show it whole.
    WritePicture(folder / "grande.png", 2400, 2000);
    Project project;
    project.SetFilePath(folder / "grande.xml");
    project.SetInstallation("Grande");
    auto page = std::make_unique<Page>("Plano");
    page->SetPicture(2400, 2000, "grande.png", folder);
    page->AddRegion(Region(400, 400, 1200, 1000));
    project.AddPage(std::move(page));
    // The project is written out and opened from its file, so that the window does the scaling on
    // the ordinary opening path.
    WriteProject(project);
    OpenWindow(folder / "grande.xml");

    const wxRect workArea = wxDisplay(0u).GetClientArea();
    const double scale = View().Scaled()->Scale();
    ASSERT_LT(scale, 1.0);
    EXPECT_LE(Window().GetSize().GetHeight(), workArea.GetHeight());
    // The scaled size is cut down to whole pixels, not rounded, and the casts here do the same.
    EXPECT_EQ(View().GetClientSize(),
              wxSize(static_cast<int>(2400 * scale), static_cast<int>(2000 * scale)));

    // A copy, not a reference: the view's rectangles change with the key press and the old
    // position is compared afterwards.
    const ViewRect shown = View().Scaled()->Rects()[0];
    ClickInView((shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2);
    PressKey(WXK_RIGHT);
    const ViewRect moved = View().Scaled()->Rects()[0];
    // An arrow key moves by one view unit, which covers more than one picture pixel here. At half
    // scale, for example, a left edge of 400 would be shown at 200, move to 201 and be written
    // back as 402.
    EXPECT_EQ(moved.left, shown.left + 1);
    EXPECT_EQ(PageRect(0).left, RoundHalfUp(moved.left / scale))
        << "written back in picture pixels";
    Command(MainWindow::SaveProjectId);
    Project reread;
    // Reading the file back and comparing whole region lists shows that saving stores picture
    // pixels, not the scaled ones.
    ReadProject(folder / "grande.xml", reread);
    EXPECT_EQ(reread.PageAt(0).Regions(), EditedProject().PageAt(0).Regions());
}

// Coordinates that are not four numbers still read as 0, 0, 0, 0, but the status bar names the
// region after opening.
TEST_F(VistrelWindowTest, UnreadableCoordinatesAreNamedInTheStatusBarAfterOpening)
{
    std::string text = suite::test::ReadFileBytes(projectFile);
    const std::string readable = "<coords>50, 50, 150, 120</coords>";
    const auto at = text.find(readable);
    // Without this check a change in how the file is written would make replace throw instead of
    // failing with a clear message.
    ASSERT_NE(at, std::string::npos);
    // Leaving out the blanks after the commas is enough to make the coordinates unreadable.
    text.replace(at, readable.size(), "<coords>50,50,150,120</coords>");
    suite::test::WriteFileBytes(projectFile, text);
    OpenWindow(projectFile);
    EXPECT_EQ(PageRect(0), (ViewRect{0, 0, 0, 0}));
    // The message counts pages and regions from 1, while the indexes in the code start at 0. It
    // also quotes the text as found in the file.
    EXPECT_EQ(Window().GetStatusBar()->GetStatusText(),
              wxString::FromUTF8("página 1 \"Inicio\", región 1: coordenadas ilegibles "
                                 "\"50,50,150,120\", leídas como 0, 0, 0, 0"));
    EXPECT_TRUE(boxes.Dialogs().empty());
}

// The damaged file must stay as the user has it: it is not the current file afterwards, so
// neither "Guardar proyecto" nor Yes to a close question can write an empty project over it.
TEST_F(VistrelWindowTest, AFileThatFailsToOpenIsReportedAndNeverOverwritten)
{
    // Well-formed XML, unlike the cut-off file of the start-up test, yet it is refused as well.
    const std::string damaged = "<qremoto versionFormato=\"9\"/>";
    suite::test::WriteFileBytes(folder / "roto.xml", damaged);
    Window().OpenProject(folder / "roto.xml");
    ASSERT_EQ(boxes.Dialogs().size(), 1u);
    EXPECT_EQ(boxes.Dialogs()[0].title, "ERROR");
    EXPECT_EQ(boxes.Dialogs()[0].message, wxString::FromUTF8("Archivo inválido"));
    // The fixture's project was open before; a failed open leaves an empty project without a path,
    // and the save commands are disabled with it.
    EXPECT_TRUE(EditedProject().FilePath().empty());
    EXPECT_TRUE(EditedProject().IsEmpty());
    EXPECT_FALSE(Window().ShownPage());
    EXPECT_FALSE(Window().GetMenuBar()->IsEnabled(MainWindow::SaveProjectId));
    EXPECT_FALSE(Window().GetToolBar()->GetToolEnabled(MainWindow::SaveProjectId));
    EXPECT_FALSE(Window().History().CanUndo());

    // Yes is the answer that would lead to a write if a question came up, so the unchanged bytes
    // at the end mean something.
    boxes.SetAnswer(wxID_YES);
    Command(MainWindow::ExitId);
    EXPECT_FALSE(WindowAlive());
    EXPECT_EQ(boxes.Dialogs().size(), 1u) << "nothing to save, so nothing is asked";
    EXPECT_EQ(suite::test::ReadFileBytes(folder / "roto.xml"), damaged);
}

// "Abrir proyecto" and "Nuevo proyecto" ask as closing does before they replace a changed
// project: Cancel keeps it, Yes saves it first, No drops it.
TEST_F(VistrelWindowTest, OpenAndNewAskBeforeReplacingAChangedProject)
{
    struct Case {
        int command;
        int answer;
        bool saved;   // the change is in the file afterwards
        bool goesOn;  // the command went on to its own dialog
    };
    const Case cases[] = {
        {MainWindow::OpenProjectId, wxID_CANCEL, false, false},
        {MainWindow::OpenProjectId, wxID_YES, true, true},
        {MainWindow::OpenProjectId, wxID_NO, false, true},
        {MainWindow::NewProjectId, wxID_CANCEL, false, false},
        {MainWindow::NewProjectId, wxID_YES, true, true},
        {MainWindow::NewProjectId, wxID_NO, false, true},
    };
    // Kept because the Yes cases change the file. Without writing it back, the next case would
    // start from a left edge of 51 and its expected values would be off by one.
    const std::string original = suite::test::ReadFileBytes(projectFile);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command << ", answer " << c.answer);
        suite::test::WriteFileBytes(projectFile, original);
        OpenWindow(projectFile);
        ClickInView(100, 85);
        PressKey(WXK_RIGHT);
        ASSERT_TRUE(EditedProject().IsModified());
        boxes.Clear();
        // The question gets the case's answer; the file chooser or project dialog after it is
        // cancelled, so the project stays in the window whatever came before.
        boxes.SetResponder([&c](wxDialog& dialog) {
            // The save question is recognised by its title; any other dialog is the command's own
            // and is cancelled.
            return dialog.GetTitle() == wxString::FromUTF8("ATENCIÓN") ? c.answer : wxID_CANCEL;
        });
        Command(c.command);
        ASSERT_GE(boxes.Dialogs().size(), 1u);
        EXPECT_EQ(boxes.Dialogs()[0].message,
                  "El proyecto fue modificado y no guardado. Desea guardarlo?");
        // Two boxes mean the question and then the file chooser or project dialog; a single one
        // means the command stopped at the question.
        EXPECT_EQ(boxes.Dialogs().size(), c.goesOn ? 2u : 1u);
        Project reread;
        ReadProject(projectFile, reread);
        EXPECT_EQ(reread.PageAt(0).Regions()[0].Left(), c.saved ? First.left + 1 : First.left);
        // After Cancel neither the region's new position nor the undo history may be lost.
        if (!c.goesOn) {
            EXPECT_EQ(PageRect(0).left, First.left + 1) << "Cancel keeps the change";
            EXPECT_TRUE(Window().History().CanUndo());
        }
        // Then the project is unchanged: the command asks nothing and goes straight on.
        if (c.saved) {
            // The responder is still in place, so a second question would be recorded too; exactly
            // one box with another title shows that saving cleared the modified state.
            boxes.Clear();
            Command(c.command);
            ASSERT_EQ(boxes.Dialogs().size(), 1u);
            EXPECT_NE(boxes.Dialogs()[0].title, wxString::FromUTF8("ATENCIÓN"));
        }
        // The responder refers to this iteration's case, and boxes belongs to the fixture and
        // outlives the loop, so it is taken out here.
        boxes.SetResponder({});
    }
}

TEST_F(VistrelWindowTest, CancellingTheNewProjectDialogLeavesAnEmptyProject)
{
    ClickInView(100, 85);
    // Deleting the region marks the project as changed; without that no save question would be
    // asked.
    PressKey(WXK_DELETE);
    // No to the save question, then Cancel in the project dialog.
    boxes.SetResponder([](wxDialog& dialog) {
        return dialog.GetTitle() == wxString::FromUTF8("ATENCIÓN") ? wxID_NO : wxID_CANCEL;
    });
    // Once No has given up the old project, Cancel in the next dialog does not bring it back: the
    // window ends up as after a start without a file.
    Command(MainWindow::NewProjectId);
    EXPECT_TRUE(EditedProject().IsEmpty()) << "the previous project is gone";
    EXPECT_EQ(Window().GetTitle(), "Vistrel");
    EXPECT_FALSE(Window().ShownPage());
    EXPECT_FALSE(Window().History().CanUndo())
        << "nothing of the old project can be undone into the new one";
    EXPECT_FALSE(Window().GetMenuBar()->IsEnabledTop(1));
}

namespace {
// Lets the page dialog open for real and fills it from inside its modal loop, then presses OK.
void AnswerPageDialog(ModalDialogRecorder& boxes, const wxString& name, const wxString& picture)
{
    // The texts are captured by copy because the responder runs after this function has returned,
    // when the caller's temporary strings are gone.
    boxes.SetResponder([name, picture](wxDialog& dialog) -> int {
        auto* page = dynamic_cast<PageDialog*>(&dialog);
        if (!page)
            return wxID_OK;
        // CallAfter queues the work as an event, so it runs once the dialog's modal loop is
        // handling events. The copies are needed again, as the responder will have returned by
        // then.
        dialog.CallAfter([page, name, picture] {
            // ChangeValue sets the text without sending the text event that SetValue would send.
            page->NameField()->ChangeValue(name);
            page->PictureField()->ChangeValue(picture);
            PressButton(FindButton(page, "Aceptar"));
        });
        // No ready answer: the recorder lets the dialog run, and the pressed button ends it.
        return wxID_NONE;
    });
}
}  // namespace

TEST_F(VistrelWindowTest, AddingAndEditingPagesGoesThroughTheDialogAndCanBeUndone)
{
    // The picture is given by bare file name and is found relative to the project's folder.
    AnswerPageDialog(boxes, "Patio", "inicio.png");
    Command(MainWindow::AddPageId);
    ASSERT_EQ(EditedProject().PageCount(), 3u);
    EXPECT_EQ(Window().ShownPage(), 2u) << "the new page is shown";
    EXPECT_EQ(EditedProject().PageAt(2).Picture().Width(), 600)
        << "its picture is loaded from the project folder";
    EXPECT_EQ(Window().GetTitle(), "Vistrel - Casa - Patio - modo normal");

    // Replaces the first responder. The edit applies to the shown page, which is the one just
    // added.
    AnswerPageDialog(boxes, wxString::FromUTF8("Jardín"), "inicio.png");
    Command(MainWindow::EditPageId);
    // Names are held as UTF-8 bytes; \xC3\xAD is the accented i, and the escape ends before the n
    // because n is no hexadecimal digit.
    EXPECT_EQ(EditedProject().PageAt(2).Name(), "Jard\xC3\xADn");

    // Each dialog made one undo step: the first undo takes back the new name, the second the page
    // itself, which returns the project to its saved state.
    Command(wxID_UNDO);
    EXPECT_EQ(EditedProject().PageAt(2).Name(), "Patio");
    EXPECT_EQ(Window().GetMenuBar()->GetLabel(MainWindow::FirstPageItemId + 2), "Patio");
    Command(wxID_UNDO);
    EXPECT_EQ(EditedProject().PageCount(), 2u);
    EXPECT_FALSE(EditedProject().IsModified());
    // Redo replays both steps in their order, adding the page and then renaming it.
    Command(wxID_REDO);
    Command(wxID_REDO);
    EXPECT_EQ(EditedProject().PageAt(2).Name(), "Jard\xC3\xADn");
}
