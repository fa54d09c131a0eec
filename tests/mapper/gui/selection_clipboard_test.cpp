// Several regions selected at once, and regions copied, cut, pasted and duplicated through the
// clipboard, with the real pointer and keyboard; each command one undo step.
#include "tests/mapper/gui/vistrel_window_fixture.h"

#include "mapper/gui/dialogs/function_dialog.h"
#include "mapper/project/project_file.h"
#include "tests/support/ui_steps.h"

#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <string>

using namespace vistrel;

namespace {

using Indexes = std::vector<std::size_t>;

// Both corners move by the same amount, so width and height stay as they were: First, {50, 50,
// 150, 120}, shifted by 10, 10 is {60, 60, 160, 130}.
ViewRect Shifted(const ViewRect& r, int dx, int dy)
{
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

ViewRect RectOf(const Region& region)
{
    return {region.Left(), region.Top(), region.Right(), region.Bottom()};
}

// Colours are compared as text so that a failed check prints the three channels as plain numbers,
// such as "20 120 85".
std::string Rgb(const wxColour& colour)
{
    return std::to_string(colour.Red()) + " " + std::to_string(colour.Green()) + " " +
           std::to_string(colour.Blue());
}

// Each channel is taken from 255: (230, 120, 85) gives "25 135 170".
std::string InvertedRgb(const wxColour& colour)
{
    return Rgb(wxColour(255 - colour.Red(), 255 - colour.Green(), 255 - colour.Blue()));
}

// What the screen shows of the view, once GTK has drawn it (on its frame clock, a few frames
// after a change). Taken once per test, after the last step: once the screen has been read the
// test display does not always show later drawing.
wxImage ScreenOf(wxWindow& view)
{
    // At least half a second in all (25 times 20 ms), with the event loop turned each time so that
    // queued paint events are handled. The wait is fixed because looking at the screen to see
    // whether drawing is done would already count as reading it.
    for (int frame = 0; frame < 25; ++frame) {
        view.Update();
        wxMilliSleep(20);
        YieldToUi();
    }
    const wxSize size = view.GetClientSize();
    wxBitmap shot(size.x, size.y, 24);
    {
        // The inner block ends the life of the memory DC, which lets go of the bitmap before
        // ConvertToImage reads it.
        wxMemoryDC memory(shot);
        wxScreenDC screen;
        // The screen DC counts from the corner of the screen, so the view's own (0, 0) has to be
        // translated first.
        const wxPoint origin = view.ClientToScreen(wxPoint(0, 0));
        memory.Blit(0, 0, size.x, size.y, &screen, origin.x, origin.y);
    }
    return shot.ConvertToImage();
}

std::string RgbAt(const wxImage& image, int x, int y)
{
    return Rgb(wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)));
}

}  // namespace

class VistrelSelectionTest : public VistrelWindowTest {
protected:
    /// Region `index` of page `page`, in picture pixels.
    ViewRect RectOnPage(std::size_t page, std::size_t index)
    {
        // PageRect reads the page on show; this one is told the page, so a test can check one that
        // is not shown.
        return RectOf(EditedProject().PageAt(page).Regions().at(index));
    }
    wxString StatusText() { return Window().GetStatusBar()->GetStatusText(); }
    std::size_t RegionCount(std::size_t page)
    {
        return EditedProject().PageAt(page).Regions().size();
    }
    /// Selects the first region with a click and the second with Ctrl+click.
    void SelectBoth()
    {
        // The order matters: the plain click starts a new selection and the Ctrl+click adds to it,
        // which makes the second region the reference.
        ClickInView(100, 85);
        ClickInView(340, 230, wxMOD_CONTROL);
        // A failed ASSERT leaves only this helper, and the calling test still runs on.
        ASSERT_EQ(View().Selection().Indexes(), (Indexes{0, 1}));
    }
};

TEST_F(VistrelSelectionTest, CtrlClickAddsAndRemovesRegionsAndAKeyMovesAllOfThem)
{
    SelectBoth();
    EXPECT_EQ(View().Selected(), 1) << "the region added last is the reference";
    PressKey(WXK_RIGHT);
    PressKey(WXK_DOWN);
    EXPECT_EQ(PageRect(0), Shifted(First, 1, 1));
    EXPECT_EQ(PageRect(1), Shifted(Second, 1, 1));

    PressKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(PageRect(0), Shifted(First, 1, 0)) << "one undo step takes back one key for both";
    EXPECT_EQ(PageRect(1), Shifted(Second, 1, 0));
    EXPECT_EQ(View().Selection().Indexes(), (Indexes{0, 1})) << "both stay selected";

    // One Right is still in force after the undo, so the first region's right edge goes from 151
    // to 152. The left edges stay at 51 and 301, which the checks after the next key rely on.
    PressKey(WXK_RIGHT, wxMOD_CONTROL);  // each grows on its own
    EXPECT_EQ(PageRect(0).right, First.right + 2);
    EXPECT_EQ(PageRect(1).right, Second.right + 2);

    ClickInView(340, 230, wxMOD_CONTROL);
    EXPECT_EQ(View().Selection().Indexes(), (Indexes{0})) << "Ctrl+click again takes it out";
    PressKey(WXK_LEFT);
    EXPECT_EQ(PageRect(0).left, First.left);
    EXPECT_EQ(PageRect(1).left, Second.left + 1) << "no longer selected: not moved";

    // No region lies under (500, 380). A plain click there clears the selection, but with Ctrl
    // held it is left alone.
    ClickInView(500, 380, wxMOD_CONTROL);
    EXPECT_EQ(View().Selection().Indexes(), (Indexes{0})) << "Ctrl+click beside every region";
    EXPECT_TRUE(boxes.Dialogs().empty()) << "Ctrl+click no longer opens the function dialog";
}

// The test picture at (100, 85), inside the first region, and at (340, 230), inside the second.
const wxColour InsideFirst(230, 120, 85);
// These follow from the stripes of WritePicture: columns 100 and 340 fall in stripes 5 and 17,
// both odd, so red is 230; green is 120 throughout and blue is the row, 85 or 230.
const wxColour InsideSecond(230, 120, 230);

TEST_F(VistrelSelectionTest, EverySelectedRegionIsDrawnInInvertedColoursWhereverItMoves)
{
    SelectBoth();
    // Moving by one pixel shows whether the inversion follows the region: column 50 was its left
    // edge and must be plain again, since the region now starts at 51.
    PressKey(WXK_RIGHT);
    const wxImage screen = ScreenOf(View());
    EXPECT_EQ(RgbAt(screen, 101, 85), InvertedRgb(InsideFirst));
    EXPECT_EQ(RgbAt(screen, 341, 230), InvertedRgb(InsideSecond));
    // Column 200 is in the even stripe 10, so red is 20, and row 300 gives blue 300 - 256 = 44.
    EXPECT_EQ(RgbAt(screen, 200, 300), "20 120 44") << "beside both";
    EXPECT_EQ(RgbAt(screen, 50, 85), "20 120 85") << "where the first one's left edge was";
}

TEST_F(VistrelSelectionTest, SelectedRegionsAreDraggedAndDeletedTogetherAsOneStep)
{
    SelectBoth();
    DragInView(100, 85, 120, 95);
    EXPECT_EQ(PageRect(0), Shifted(First, 20, 10));
    EXPECT_EQ(PageRect(1), Shifted(Second, 20, 10));
    EXPECT_EQ(View().Selection().Size(), 2u);

    // Dragged towards the right edge, the group stops whole where the second region meets it.
    DragInView(100, 85, 400, 95);
    // After the first drag the second region ends at 400. Another 300 would take it to 700, but
    // the last column is 599, so both regions move by 199 only.
    EXPECT_EQ(PageRect(1).right, 599);
    EXPECT_EQ(PageRect(0).Width(), First.Width());
    EXPECT_EQ(PageRect(1).left - PageRect(0).left, Second.left - First.left)
        << "the group keeps its shape";

    // Two drags made two steps, however many regions each of them moved.
    PressKey('Z', wxMOD_CONTROL);
    PressKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(PageRect(0), First);
    EXPECT_EQ(PageRect(1), Second);
    EXPECT_FALSE(EditedProject().IsModified());

    PressKey(WXK_DELETE);
    EXPECT_EQ(RegionCount(0), 0u);
    PressKey('Z', wxMOD_CONTROL);
    ASSERT_EQ(RegionCount(0), 2u);
    // Undoing the deletion brings back the selection as well as the regions.
    EXPECT_EQ(View().Selection().Indexes(), (Indexes{0, 1}));
    EXPECT_FALSE(EditedProject().IsModified());

    // A click on one of them without moving selects that one alone.
    ClickInView(340, 230);
    // The drags above start with the same press on a selected region and still carry the whole
    // group, so it is the click without movement that narrows the selection.
    EXPECT_EQ(View().Selection().Indexes(), (Indexes{1}));
}

TEST_F(VistrelSelectionTest, TheAlignModesTakeTheRegionChosenLastAsTheirReference)
{
    // Chosen in the opposite order to SelectBoth, so that the first region is the reference.
    ClickInView(340, 230);
    ClickInView(100, 85, wxMOD_CONTROL);
    Command(MainWindow::ModeAlignTopId);
    // The reference is already known from the selection, so this single click aligns at once: the
    // second region, 60 high, goes from top 200 to top 50 and ends at 110.
    ClickInView(340, 230);
    EXPECT_EQ(PageRect(1), (ViewRect{300, 50, 380, 110}));
    EXPECT_EQ(PageRect(0), First);
}

TEST_F(VistrelSelectionTest, TheFunctionDialogMayApplyToEverySelectedRegionInOneStep)
{
    SelectBoth();
    // The dialog is shown for real; once on screen the box is ticked and the function typed.
    boxes.SetResponder([](wxDialog& dialog) {
        // Any other dialog, or a function dialog that does not offer the choice for all regions,
        // is cancelled, and the checks on the functions then fail instead of the test hanging.
        auto* function = dynamic_cast<FunctionDialog*>(&dialog);
        if (!function || !function->ApplyToAllChoice())
            return static_cast<int>(wxID_CANCEL);
        // Queued now and run later by the event loop, when the responder has returned and the
        // dialog is up.
        dialog.CallAfter([function] {
            WaitUntil([function] { return function->IsShownOnScreen(); }, 1000);
            function->ApplyToAllChoice()->SetValue(true);
            function->SectorField()->ChangeValue("Cocina");
            function->ButtonField()->ChangeValue("9");
            // OK is sent as a button event straight to the dialog, with the button named as its
            // source, so no pointer is needed.
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            ok.SetEventObject(function->FindWindow(wxID_OK));
            function->ProcessWindowEvent(ok);
        });
        return static_cast<int>(wxID_NONE);
    });
    RightClickInView(100, 85);
    // "wifi" was not typed: it is what SetUp gave both regions, and it has to survive.
    const Function expected{"Cocina", "9", "", "wifi", ""};
    EXPECT_EQ(EditedProject().PageAt(0).Regions()[0].BoundFunction(), expected);
    EXPECT_EQ(EditedProject().PageAt(0).Regions()[1].BoundFunction(), expected);
    PressKey('Z', wxMOD_CONTROL);
    EXPECT_FALSE(EditedProject().IsModified()) << "one step for both";
}

// Only the jump is changed: the two regions keep their own button numbers and both jump.
TEST_F(VistrelSelectionTest, ApplyingToEverySelectedRegionSetsOnlyTheFieldsChanged)
{
    SelectBoth();
    // Stays false if the queued steps never run, so a dialog that was cancelled early fails the
    // test too.
    bool mixedShown = false;
    boxes.SetResponder([&mixedShown](wxDialog& dialog) {
        auto* function = dynamic_cast<FunctionDialog*>(&dialog);
        if (!function || !function->ApplyToAllChoice())
            return static_cast<int>(wxID_CANCEL);
        dialog.CallAfter([function, &mixedShown] {
            WaitUntil([function] { return function->IsShownOnScreen(); }, 1000);
            // The regions agree on "Sala", which is shown as a value. Their buttons are 1 and 2,
            // so that field stays empty and only its hint speaks.
            mixedShown = function->ButtonField()->GetValue().empty() &&
                         function->ButtonField()->GetHint() == "(varios)" &&
                         function->SectorField()->GetValue() == "Sala";
            wxCheckBox* all = function->ApplyToAllChoice();
            wxUIActionSimulator pointer;
            pointer.MouseMove(all->GetScreenRect().GetLeftTop() + wxPoint(8, 8));
            YieldToUi();
            pointer.MouseClick();
            // The simulated click arrives through the event loop, so the tick is waited for before
            // the list is changed and the dialog accepted.
            WaitUntil([all] { return all->GetValue(); }, 2000);
            function->JumpList()->SetSelection(3);  // the page "Luces"
            Click(FindButton(function, "Aceptar"));
        });
        return static_cast<int>(wxID_NONE);
    });
    RightClickInView(100, 85);
    EXPECT_TRUE(mixedShown) << "the button numbers differ: shown as (varios)";
    EXPECT_EQ(EditedProject().PageAt(0).Regions()[0].BoundFunction(),
              (Function{"Sala", "1", "Luces", "wifi", ""}));
    EXPECT_EQ(EditedProject().PageAt(0).Regions()[1].BoundFunction(),
              (Function{"Sala", "2", "Luces", "wifi", ""}));
    PressKey('Z', wxMOD_CONTROL);
    EXPECT_FALSE(EditedProject().IsModified()) << "one step for both";
}

TEST_F(VistrelSelectionTest, CopiedRegionsArePastedOnAnotherPageWithTheirFunctionsAndUndone)
{
    PressKey('A', wxMOD_CONTROL);
    EXPECT_EQ(View().Selection().Indexes(), (Indexes{0, 1}));
    PressKey('C', wxMOD_CONTROL);
    EXPECT_EQ(StatusText(), "2 regiones copiadas");
    EXPECT_FALSE(Window().History().CanUndo()) << "copying changes nothing";

    // Page items count on from FirstPageItemId, so + 1 shows "Luces", which SetUp leaves without
    // regions.
    Command(MainWindow::FirstPageItemId + 1);
    ASSERT_EQ(Window().ShownPage(), 1u);
    PressKey('V', wxMOD_CONTROL);
    ASSERT_EQ(RegionCount(1), 2u);
    EXPECT_EQ(StatusText(), "2 regiones pegadas");
    // On a page without regions they land where they were.
    EXPECT_EQ(EditedProject().PageAt(1).Regions(), EditedProject().PageAt(0).Regions());
    EXPECT_EQ(View().Selection().Indexes(), (Indexes{0, 1})) << "the pasted regions are selected";

    PressKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(RegionCount(1), 0u) << "one undo step takes back the whole paste";
    EXPECT_FALSE(EditedProject().IsModified());
    PressKey('Y', wxMOD_CONTROL);
    EXPECT_EQ(RegionCount(1), 2u);
}

TEST_F(VistrelSelectionTest, RegionsPastedOrDuplicatedOverTheirOriginalsLandBesideThem)
{
    ClickInView(100, 85);
    PressKey('C', wxMOD_CONTROL);
    PressKey('V', wxMOD_CONTROL);
    ASSERT_EQ(RegionCount(0), 3u);
    // The copied place is still taken by the original, so the paste moves 10 pixels right and
    // down.
    EXPECT_EQ(RectOnPage(0, 2), Shifted(First, 10, 10));
    EXPECT_EQ(EditedProject().PageAt(0).Regions()[2].BoundFunction().buttonNumber, "1");
    EXPECT_EQ(View().Selection().Indexes(), (Indexes{2}));

    // Duplicates the selected region, which is the one just pasted: 10 pixels on from there is 20
    // from First.
    PressKey('D', wxMOD_CONTROL);
    ASSERT_EQ(RegionCount(0), 4u);
    EXPECT_EQ(RectOnPage(0, 3), Shifted(First, 20, 20));
    EXPECT_EQ(StatusText(), wxString::FromUTF8("1 región duplicada"));

    // Cuts the duplicate, which frees the place at 20, 20, so the paste that follows needs no
    // shift.
    PressKey('X', wxMOD_CONTROL);
    EXPECT_EQ(RegionCount(0), 3u) << "cut removes it";
    PressKey('V', wxMOD_CONTROL);
    ASSERT_EQ(RegionCount(0), 4u);
    EXPECT_EQ(RectOnPage(0, 3), Shifted(First, 20, 20)) << "its place was free again";

    for (int undo = 0; undo < 4; ++undo)
        PressKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(RegionCount(0), 2u);
    EXPECT_FALSE(EditedProject().IsModified()) << "paste, duplicate, cut, paste: four steps";
}

TEST_F(VistrelSelectionTest, RegionsPastedIntoAnotherProjectStayOnItsSmallerPicture)
{
    PressKey('A', wxMOD_CONTROL);
    PressKey('C', wxMOD_CONTROL);

    WritePicture(folder / "chico.png", 200, 150);
    Project small;
    small.SetFilePath(folder / "chico.xml");
    small.SetInstallation("Chica");
    auto page = std::make_unique<Page>("Unica");
    page->SetPicture(200, 150, "chico.png", folder);
    small.AddPage(std::move(page));
    WriteProject(small);
    Window().OpenProject(small.FilePath());
    ASSERT_EQ(EditedProject().Installation(), "Chica");

    // The clipboard outlives the change of project: these regions were copied from the one opened
    // before.
    PressKey('V', wxMOD_CONTROL);
    ASSERT_EQ(RegionCount(0), 2u);
    // Together the regions span 50 to 380, wider than the 200 pixels here, so the group cannot
    // keep its shape. The first goes to the corner; the second, 80 x 60, is pushed in until it
    // ends at 199 and 149. Both keep their size.
    EXPECT_EQ(RectOnPage(0, 0), (ViewRect{0, 0, 100, 70}));
    EXPECT_EQ(RectOnPage(0, 1), (ViewRect{119, 89, 199, 149}));
    EXPECT_EQ(EditedProject().PageAt(0).Regions()[1].BoundFunction().buttonNumber, "2");
}

TEST_F(VistrelSelectionTest, ForeignOrDamagedClipboardTextIsRefusedWithAWord)
{
    struct Case {
        std::string text;
        const char* word;
    };
    // The first text is not about regions at all. The second starts as region text but announces
    // two and breaks off after opening the first, so it gets a different message.
    const Case cases[] = {
        {"Lista de la compra: pan, leche", "El portapapeles no contiene regiones"},
        {"<regionesVistrel versionFormato=\"12.10\" cantidad=\"2\"><region tipo=\"rect\">",
         "Las regiones del portapapeles están dañadas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        PutOnClipboard(wxString::FromUTF8(c.text));
        PressKey('V', wxMOD_CONTROL);
        EXPECT_EQ(StatusText(), wxString::FromUTF8(c.word));
        // A refusal must leave neither a region nor an undo step behind.
        EXPECT_EQ(RegionCount(0), 2u);
        EXPECT_FALSE(Window().History().CanUndo());
    }
}

TEST_F(VistrelSelectionTest, TheClipboardKeysDoNothingBehindAnOpenMenu)
{
    // With a region selected, Ctrl+D and Ctrl+X would have something to act on; without one the
    // test would pass for the wrong reason.
    ClickInView(100, 85);
    TypeKeys({WXK_F10});
    // PressKey is avoided here because it first raises the window and focuses the view, which
    // would take the keyboard away from the menu.
    wxUIActionSimulator keyboard;
    keyboard.Char('D', wxMOD_CONTROL);
    wxMilliSleep(30);
    YieldToUi();
    keyboard.Char('X', wxMOD_CONTROL);
    wxMilliSleep(30);
    YieldToUi();
    TypeKeys({WXK_ESCAPE, WXK_ESCAPE});
    EXPECT_EQ(RegionCount(0), 2u);
    EXPECT_FALSE(Window().History().CanUndo());
}
