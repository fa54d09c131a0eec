// What the main frame is made of: its menus with their accelerators and help texts, the
// vertical tool bar, the status bar and the scrolling panel of lists.

#include "composer/gui/help_document.h"
#include "tests/composer/gui/frame/frame_fixture.h"
#include "tests/support/scoped_environment.h"

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <set>

namespace tramelo {

namespace {

// Compares the finished frame with tables of what it should hold. ExpectMenu walks a menu and a
// MenuEntry table side by side, and the tool bar test does the same with Tools, so an item added
// to the frame needs a row at the same position here. The file menu's table is used again to look
// for clashing letters. The remaining frame tests check the status bar, the list panel and the
// version box, while the help document tests do without the fixture and record dialogs themselves.
struct MenuEntry {
    int id;
    const char* text;  // label with the accelerator after the tab
    const char* help;
    int acceleratorKey;  // 0: none; otherwise Alt and this key
};

// Rows stand in menu order, and separators take a row because the menu counts them as items. The
// text is the full label: "&Nuevo\tAlt-N" carries the mnemonic N before the tab and the
// accelerator after it, and the last field repeats that key for the check of the parsed
// accelerator.
const MenuEntry FileMenu[] = {
    {wxID_NEW, "&Nuevo\tAlt-N", "Crea un nuevo programa", 'N'},
    {wxID_OPEN, "&Abrir\tAlt-A", "Carga un programa desde disco", 'A'},
    {MainWindow::MergeId, "&Mezclar\tAlt-M", "Mezcla con un programa desde disco", 'M'},
    {wxID_SAVE, "&Guardar\tAlt-G", "Guarda el programa en disco", 'G'},
    {wxID_SAVEAS, "Guardar &como ...\tAlt-C", "Guarda el programa en disco con otro nombre", 'C'},
    {wxID_SEPARATOR, "", "", 0},
    {MainWindow::ReadControllerId, "&Recuperar desde el controlador",
     "Obtiene el programa grabado en la memoria en el controlador", 0},
    // Its own letter: the G is "&Guardar"'s.
    {MainWindow::WriteControllerId, "Gra&bar en el controlador",
     "Graba el programa en la memoria del controlador", 0},
    {MainWindow::VerifyControllerId, "&Verificar el controlador",
     "Lee el programa del controlador y lo compara con las listas", 0},
    {wxID_SEPARATOR, "", "", 0},
    {wxID_EXIT, "&Salir\tAlt-X", "Sale del programa", 'X'},
};

const MenuEntry HelpMenu[] = {
    {MainWindow::HelpId, "Ver la ayuda", "Abre el archivo de ayuda", 0},
    {wxID_SEPARATOR, "", "", 0},
    {wxID_ABOUT, "&Acerca de Tramelo", "Muestra información de la versión", 0},
};

struct ToolEntry {
    int id;
    const char* label;
    // The tooltip is compared with the tool's short help, and the field after it with the long
    // help that goes to the status bar.
    const char* tooltip;
    const char* help;
};

// The help tool's long text differs from that of the menu item with the same identifier, which
// lets the status bar test tell the two apart.
const ToolEntry Tools[] = {
    {wxID_NEW, "Nuevo", "Nuevo", "Crea un nuevo programa"},
    {wxID_OPEN, "Abrir", "Abrir", "Carga un programa desde disco"},
    {wxID_SAVE, "Guardar", "Guardar", "Guarda el programa en disco"},
    {wxID_SEPARATOR, "", "", ""},
    {MainWindow::WriteControllerId, "Grabar", "Grabar en el controlador",
     "Graba el programa en la memoria del controlador"},
    {wxID_SEPARATOR, "", "", ""},
    {MainWindow::HelpId, "Ayuda", "Ayuda", "Muestra la ayuda"},
};

// N is deduced from the table, so its length is the expected number of items. A failed ASSERT
// leaves only this function; the test that called it goes on with its next check.
template <std::size_t N>
void ExpectMenu(wxMenu* menu, const MenuEntry (&entries)[N])
{
    // Checked first, so that the loop does not ask for an item past the end of the menu.
    ASSERT_EQ(menu->GetMenuItemCount(), N);
    for (std::size_t i = 0; i < N; ++i) {
        const MenuEntry& want = entries[i];
        wxMenuItem* item = menu->FindItemByPosition(i);
        // Adds the expected label to each failure message of this round, which would otherwise not
        // tell the row.
        SCOPED_TRACE(want.text);
        if (want.id == wxID_SEPARATOR) {
            EXPECT_TRUE(item->IsSeparator());
            continue;
        }
        EXPECT_EQ(item->GetId(), want.id);
        EXPECT_EQ(item->GetItemLabel(), wxString::FromUTF8(want.text));
        EXPECT_EQ(item->GetHelp(), wxString::FromUTF8(want.help));
        // GetAccel returns a new object that the caller must delete, or null when the item has no
        // accelerator.
        std::unique_ptr<wxAcceleratorEntry> accelerator(item->GetAccel());
        if (want.acceleratorKey == 0) {
            EXPECT_EQ(accelerator, nullptr);
        } else {
            ASSERT_NE(accelerator, nullptr);
            EXPECT_EQ(accelerator->GetFlags(), wxACCEL_ALT);
            // The key code is the capital letter: "Alt-N" gives 'N'.
            EXPECT_EQ(accelerator->GetKeyCode(), want.acceleratorKey);
        }
    }
}

}  // namespace

TEST_F(MainWindowTest, TheFrameIsNamedAndHasItsIcon)
{
    EXPECT_EQ(frame->GetName(), "frame");
    EXPECT_TRUE(frame->GetIcon().IsOk());
    EXPECT_TRUE(frame->HasFlag(wxRESIZE_BORDER));
    EXPECT_TRUE(frame->HasFlag(wxCLIP_CHILDREN));
}

TEST_F(MainWindowTest, MenusHoldTheirItemsInOrderWithAcceleratorsAndHelpTexts)
{
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), 3u);
    EXPECT_EQ(bar->GetMenuLabel(0), "A&rchivo");
    EXPECT_EQ(bar->GetMenuLabel(1), wxString::FromUTF8("&Edición"));  // its items: edit tests
    EXPECT_EQ(bar->GetMenuLabel(2), "A&yuda");
    ExpectMenu(bar->GetMenu(0), FileMenu);
    ExpectMenu(bar->GetMenu(2), HelpMenu);
    // A menu's mnemonic takes its Alt key before any accelerator: none may be one of them
    // (Alt+A is "Abrir").
    for (std::size_t menu = 0; menu < bar->GetMenuCount(); ++menu) {
        const wxString label = bar->GetMenuLabel(menu);
        // The letter after the ampersand, in upper case like the table's keys: "A&rchivo" gives R,
        // "&Edición" E and "A&yuda" Y. Rows without an accelerator hold 0, which no letter equals.
        const int mnemonic = wxToupper(label[label.find('&') + 1]);
        for (const MenuEntry& entry : FileMenu)
            EXPECT_NE(mnemonic, entry.acceleratorKey) << label;
    }
    // Each item of the file menu has its own letter, so that one key chooses it.
    std::set<int> letters;
    for (const MenuEntry& entry : FileMenu) {
        const wxString text = wxString::FromUTF8(entry.text);
        const int at = text.Find('&');
        // Separators have an empty text and so no letter to compare.
        if (at != wxNOT_FOUND) {
            // insert reports false in second when the letter is already taken: "Gra&bar" adds B,
            // where a G would collide with "&Guardar".
            EXPECT_TRUE(letters.insert(wxToupper(text[std::size_t(at) + 1])).second) << entry.text;
        }
    }
}

TEST_F(MainWindowTest, TheToolBarStandsOnTheLeftWithLabelsUnderItsPictures)
{
    wxToolBar* bar = frame->GetToolBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetId(), MainWindow::ToolBarId);
    EXPECT_EQ(bar->GetName(), "toolbar");
    EXPECT_TRUE(bar->IsVertical());
    EXPECT_TRUE(bar->HasFlag(wxTB_TEXT));
    EXPECT_TRUE(bar->HasFlag(wxTB_FLAT));
    // With this flag the labels would stand beside the pictures and not under them.
    EXPECT_FALSE(bar->HasFlag(wxTB_HORZ_LAYOUT));
    // Screen positions can be compared whatever the parent of each window is.
    EXPECT_LT(bar->GetScreenPosition().x, frame->ListArea()->GetScreenPosition().x);

    // Separators count as tools, so they have rows in the table as well.
    ASSERT_EQ(bar->GetToolsCount(), std::size(Tools));
    for (std::size_t i = 0; i < std::size(Tools); ++i) {
        const ToolEntry& want = Tools[i];
        const wxToolBarToolBase* tool = bar->GetToolByPos(int(i));
        SCOPED_TRACE(want.label);
        if (want.id == wxID_SEPARATOR) {
            EXPECT_TRUE(tool->IsSeparator());
            continue;
        }
        EXPECT_EQ(tool->GetId(), want.id);
        EXPECT_EQ(tool->GetLabel(), wxString::FromUTF8(want.label));
        EXPECT_EQ(tool->GetShortHelp(), wxString::FromUTF8(want.tooltip));
        EXPECT_EQ(tool->GetLongHelp(), wxString::FromUTF8(want.help));
        EXPECT_TRUE(tool->GetNormalBitmap().IsOk());
        EXPECT_LE(tool->GetNormalBitmap().GetWidth(), 16);
        EXPECT_LE(tool->GetNormalBitmap().GetHeight(), 16);
    }
}

TEST_F(MainWindowTest, TheStatusBarHasTwoFieldsAndShowsTheHelpOfAMenuItem)
{
    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetName(), "status_line");
    EXPECT_EQ(status->GetFieldsCount(), 2);
    EXPECT_TRUE(status->HasFlag(wxSTB_SIZEGRIP));
    // Sends the event that wxWidgets sends when the pointer rests on a menu item, so no menu has
    // to be opened.
    wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, MainWindow::MergeId);
    frame->ProcessWindowEvent(highlight);
    EXPECT_EQ(status->GetStatusText(0), "Mezcla con un programa desde disco");
    // Entering a tool shows its long help. The expected text is the tool's own, not the "Abre el
    // archivo de ayuda" of the menu item with this identifier.
    frame->GetToolBar()->OnMouseEnter(MainWindow::HelpId);
    EXPECT_EQ(status->GetStatusText(0), "Muestra la ayuda");
}

TEST_F(MainWindowTest, TheListsAreStackedInOrderInAGreyPanelThatScrollsDownInStepsOfTen)
{
    wxScrolledWindow* area = frame->ListArea();
    EXPECT_EQ(area->GetName(), "panel");
    EXPECT_EQ(area->GetBackgroundColour(), wxColour(160, 160, 160));
    int stepX = -1;
    int stepY = -1;
    area->GetScrollPixelsPerUnit(&stepX, &stepY);
    // A step of 0 means that the area does not scroll sideways.
    EXPECT_EQ(stepX, 0);
    EXPECT_EQ(stepY, 10);

    // A 30 by 30 spacer before every list and after the last; each list with a right border.
    const wxSizerItemList& items = area->GetSizer()->GetChildren();
    // Eight lists and the nine spacers around them. Spacers have the even positions and lists the
    // odd ones.
    ASSERT_EQ(items.size(), 17u);
    int at = 0;
    for (wxSizerItem* item : items) {
        if (at % 2 == 0) {
            EXPECT_TRUE(item->IsSpacer());
            EXPECT_EQ(item->GetSize(), wxSize(30, 30));
        } else {
            // Integer division gives the list's index: position 1 is list 0, and position 15 is
            // list 7.
            EXPECT_EQ(item->GetWindow(), Program().Lists()[std::size_t(at / 2)]);
            EXPECT_EQ(item->GetBorder(), 10);
            EXPECT_TRUE(item->GetFlag() & wxRIGHT);
            // Proportion 0 keeps a list from being stretched to fill spare height.
            EXPECT_EQ(item->GetProportion(), 0);
        }
        ++at;
    }
    // Building the empty lists must not count as a change, or closing an untouched frame would ask
    // a question.
    EXPECT_FALSE(Program().IsModified());
}

TEST_F(MainWindowTest, AFreshFrameOpensWideEnoughForItsLists)
{
    MainWindow* fresh = MakeFrame(wxString());
    const int widest = frame->ListArea()->GetSizer()->GetMinSize().x;
    // The lists need not fit whole on a narrow display: eight tenths of its width is enough. With
    // a display of 1000 pixels and lists of 1200, the area must have at least 800.
    EXPECT_GE(fresh->ListArea()->GetClientSize().x,
              std::min(widest, wxGetDisplaySize().x * 8 / 10));
    fresh->Destroy();
    wxTheApp->SetTopWindow(frame);
    YieldToUi();
}

TEST_F(MainWindowTest, AboutShowsTheVersionBox)
{
    Command(wxID_ABOUT);
    ASSERT_EQ(boxes.Dialogs().size(), 1u);
    EXPECT_EQ(boxes.Dialogs()[0].title, "Acerca de Tramelo");
    // Only the start is compared, so the test does not change with each version number.
    EXPECT_TRUE(boxes.Dialogs()[0].message.StartsWith("Tramelo\nVersion: "));
}

TEST(HelpDocument, MissingDocumentShowsABoxNamingEveryPlaceLookedIn)
{
    // A path under the temporary folder that the test does not create, so no document is expected
    // there.
    const auto programFolder = std::filesystem::temp_directory_path() / "tramelo-no-help" / "bin";
    ModalDialogRecorder boxes;
    OpenHelpDocument(nullptr, programFolder);
    ASSERT_EQ(boxes.Dialogs().size(), 1u);
    EXPECT_EQ(boxes.Dialogs()[0].title, "Tramelo");
    const wxString message = boxes.Dialogs()[0].message;
    EXPECT_TRUE(message.Contains("Tramelo.pdf")) << message;
    // The expected places come from the function that lists the candidates, so the test holds no
    // second copy of them.
    for (const auto& place : suite::HelpDocumentCandidates(programFolder, "Tramelo.pdf"))
        EXPECT_TRUE(message.Contains(wxString::FromUTF8(place.string()))) << message;
}

// A desktop without a PDF viewer: the box says so, names the document, and the window did not
// wait for the question to the desktop.
TEST(HelpDocument, WithoutAPdfViewerABoxSaysSoAndWhereTheDocumentIs)
{
    const suite::test::TemporaryFolder folder;
    std::filesystem::create_directories(folder / "bin");
    // The document has to exist, or the box about a missing file would come instead. The temporary
    // stream is closed at the end of the statement, so the content is on disk before anything
    // reads it.
    std::ofstream(folder / "bin" / "Tramelo.pdf") << "%PDF-1.4\n";
    // The desktop's answer: no application for PDF documents.
    std::filesystem::create_directories(folder / "tools");
    // Stands in for the desktop's tool: it prints nothing and reports success, which means that no
    // application is registered.
    std::ofstream(folder / "tools" / "xdg-mime") << "#!/bin/sh\nexit 0\n";
    // A file made by a stream has no execute permission, and without it the script could not be
    // run as a program.
    std::filesystem::permissions(folder / "tools" / "xdg-mime", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    // The script's folder goes in front of the old PATH, so it is found before an installed
    // xdg-mime, while other programs stay reachable. The object must live until the box has
    // appeared, since the question to the desktop may still be running after OpenHelpDocument
    // returns.
    const suite::test::ScopedEnvironment tools(
        "PATH", (folder / "tools").string() + ":" + (path ? path : "/usr/bin:/bin"));

    ModalDialogRecorder boxes;
    OpenHelpDocument(nullptr, folder / "bin");
    // Checked before any event is processed: the call has returned without a box, so it did not
    // wait for the answer.
    EXPECT_TRUE(boxes.Dialogs().empty());
    ASSERT_TRUE(WaitUntil([&] { return !boxes.Dialogs().empty(); }, 10000));
    const wxString message = boxes.Dialogs()[0].message;
    EXPECT_TRUE(
        message.StartsWith(wxString::FromUTF8("No hay un visor de documentos PDF "
                                              "instalado")))
        << message;
    // The whole path must be in the message, so that the user can find the document and open it by
    // other means.
    EXPECT_TRUE(message.Contains(wxString::FromUTF8((folder / "bin" / "Tramelo.pdf").string())))
        << message;
}

}  // namespace tramelo
