// The error box, about box, test-button drawing and the Windows-1252 boundary.

#include "composer/gui/about_box.h"
#include "composer/gui/ansi_text.h"
#include "composer/gui/main_window.h"
#include "composer/gui/message_style.h"
#include "composer/gui/test_button_renderer.h"
#include "suite/gui/messages.h"
#include "suite_version.h"
#include "tests/support/modal_dialog_recorder.h"
#include "tests/support/ui_steps.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>

namespace tramelo {

TEST(AboutBox, ShowsVersionAndWebAddressUnderItsCaption)
{
    // In place before the box opens, since a modal box would otherwise wait for a user.
    ModalDialogRecorder boxes;
    ShowAboutBox(nullptr);
    ASSERT_EQ(boxes.Dialogs().size(), 1u);
    EXPECT_EQ(boxes.Dialogs()[0].title, "Acerca de Tramelo");
    const wxString expected = wxString::FromUTF8(AboutText(SuiteVersion));
    EXPECT_EQ(boxes.Dialogs()[0].message, expected);
    EXPECT_TRUE(expected.StartsWith(wxString("Tramelo\nVersion: ") + SuiteVersion + "\n"));
    EXPECT_EQ(expected.Freq('\n'), 2u);
}

// Tramelo's boxes keep the small box it always had, centred across its frame and a third of
// the way down, with Spanish buttons.
TEST(TrameloBoxes, SitCentredAcrossAndAThirdDownTheFrame)
{
    // The style is shared by the whole process, so the test sets it itself rather than rely on
    // what an earlier one left.
    suite::SetMessageStyle(tramelo::TrameloMessageStyle());
    // The odd width 501 makes the halving round: 300 + 250 is 550 across, 200 + 133 is 333 down,
    // hence the tolerance of one pixel below.
    const wxRect frames[] = {{100, 50, 800, 600}, {300, 200, 501, 400}};
    for (const wxRect& place : frames) {
        FrameGuard frame(ShowTestFrame(place.GetSize()));
        frame->Move(place.GetPosition());
        YieldToUi();
        suite::SetMainWindow(*frame.get());
        ModalDialogRecorder boxes;
        suite::ShowMessage({.text = "hardware not found", .title = "Tramelo"});
        ASSERT_EQ(boxes.Dialogs().size(), 1u);
        const RecordedDialog& box = boxes.Dialogs()[0];
        EXPECT_EQ(box.title, "Tramelo");
        EXPECT_EQ(box.message, "hardware not found");
        EXPECT_EQ(box.buttons, std::vector<wxString>{"Aceptar"});
        EXPECT_GE(box.rect.width, 200);
        EXPECT_GE(box.rect.height, 120);
        const wxRect shown = frame->GetScreenRect();
        EXPECT_NEAR(box.rect.x + box.rect.width / 2, shown.x + shown.width / 2, 1);
        EXPECT_NEAR(box.rect.y + box.rect.height / 2, shown.y + shown.height / 3, 1);
    }
}

// The test display runs in the C locale, as an English desktop would: the words stay Tramelo's.
TEST(TrameloBoxes, SpeakSpanishWhateverTheDesktop)
{
    suite::SetMessageStyle(tramelo::TrameloMessageStyle());
    auto* frame = new MainWindow(wxString());
    FrameGuard guard(frame);
    wxTheApp->SetTopWindow(frame);
    frame->Show();
    YieldToUi();
    // Marked as modified so that New has something to ask about, and so that the No answer can be
    // seen to keep the program.
    frame->Program().SetModified(true);
    ModalDialogRecorder boxes(wxID_NO);
    wxCommandEvent startNew(wxEVT_MENU, wxID_NEW);
    frame->ProcessWindowEvent(startNew);
    ShowAboutBox(frame);
    ASSERT_EQ(boxes.Dialogs().size(), 2u);
    EXPECT_EQ(boxes.Dialogs()[0].title, "ATENCION");
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(boxes.Dialogs()[0].buttons, (std::vector<wxString>{wxString::FromUTF8("Sí"), "No"}));
    EXPECT_TRUE(frame->Program().IsModified()) << "No keeps the program";
    EXPECT_EQ(boxes.Dialogs()[1].title, "Acerca de Tramelo");
    EXPECT_EQ(boxes.Dialogs()[1].buttons, std::vector<wxString>{"Aceptar"});
}

TEST(TestButton, SquareIsCentredAndAtMostFifteenPixels)
{
    struct Case {
        wxRect cell;
        wxRect square;
    };
    // The side is the smallest of 15, width less 2 and height less 2, centred with halves rounded
    // down: 80x20 gives 15 at (80 - 15) / 2 = 32 and (20 - 15) / 2 = 2; 40x10 gives 8 and 12x30
    // gives 10. The second case is the first one moved by 10 and 100.
    const Case cases[] = {
        {{0, 0, 80, 20}, {32, 2, 15, 15}},
        {{10, 100, 80, 20}, {42, 102, 15, 15}},
        {{0, 0, 40, 10}, {16, 1, 8, 8}},
        {{0, 0, 12, 30}, {1, 10, 10, 10}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TestButtonSquare(c.cell), c.square) << c.cell.width << "x" << c.cell.height;
}

TEST(TestButton, DrawsABlackSquareWithAWhiteInnerOutline)
{
    FrameGuard frame(ShowTestFrame());
    auto* grid = new wxGrid(frame.get(), wxID_ANY);
    grid->CreateGrid(1, 1);
    wxBitmap bitmap(80, 20, 24);
    {
        // The block ends the drawing context before the bitmap is read, as a bitmap should not be
        // converted while selected into one.
        wxMemoryDC dc(bitmap);
        // Red counts as neither black nor white in shadeAt, so pixels left undrawn cannot pass for
        // the square.
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
        TestButtonRenderer renderer;
        wxGridCellAttr* attr = grid->GetOrCreateCellAttr(0, 0);
        renderer.Draw(*grid, *attr, dc, wxRect(0, 0, 80, 20), 0, 0, false);
        attr->DecRef();
    }
    // Cairo may blend the edges of a one-pixel line slightly: compare by shade.
    const wxImage image = bitmap.ConvertToImage();
    auto shadeAt = [&](int x, int y) {
        const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
        if (r < 0x40 && g < 0x40 && b < 0x40)
            return 'k';
        if (r > 0xC0 && g > 0xC0 && b > 0xC0)
            return 'w';
        return '?';
    };
    // The square covers x 32 to 46 and y 2 to 16; the white outline runs two pixels inside it,
    // from 34 to 44 and 4 to 14, and (39, 9) is the centre.
    EXPECT_EQ(shadeAt(32, 2), 'k');   // outer square corner
    EXPECT_EQ(shadeAt(46, 16), 'k');  // opposite corner
    EXPECT_EQ(shadeAt(34, 4), 'w');   // inner outline
    EXPECT_EQ(shadeAt(44, 14), 'w');
    EXPECT_EQ(shadeAt(39, 9), 'k');   // filled by the black brush
    EXPECT_NE(shadeAt(31, 10), 'k');  // left of the square: the cell itself
    EXPECT_NE(shadeAt(48, 10), 'k');
}

TEST(TestButton, CopiesDrawPlainText)
{
    TestButtonRenderer renderer;
    // Clone returns a reference of its own, given back by DecRef at the end, since renderers are
    // reference counted and not deleted directly.
    wxGridCellRenderer* copy = renderer.Clone();
    EXPECT_EQ(dynamic_cast<TestButtonRenderer*>(copy), nullptr);
    EXPECT_NE(dynamic_cast<wxGridCellStringRenderer*>(copy), nullptr);
    copy->DecRef();
}

TEST(AnsiText, EveryByteSurvivesTheTripThroughWxString)
{
    std::string all;
    // Zero is left out. The range takes in the five bytes that Windows-1252 leaves undefined, such
    // as 0x81, which must come back unchanged too.
    for (int byte = 1; byte < 256; ++byte)
        all += char(byte);
    EXPECT_EQ(WxToAnsi(AnsiToWx(all)), all);
}

TEST(AnsiText, SpanishLettersAndTheEuroHaveTheirWindowsBytes)
{
    // The literals are split after 0xF1 because the a that follows is a hex digit and would join
    // the escape; after 0xC1 and 0xFA further down the next letter is not one.
    EXPECT_EQ(WxToAnsi(wxString::FromUTF8("Señal Ñ")),
              "Se\xF1"
              "al \xD1");
    EXPECT_EQ(AnsiToWx("Se\xF1"
                       "al"),
              wxString::FromUTF8("Señal"));
    EXPECT_EQ(WxToAnsi(wxString::FromUTF8("€")), "\x80");
    EXPECT_EQ(WxToAnsi(wxString::FromUTF8("PARÁMETROS Número")), "PAR\xC1METROS N\xFAmero");
    // Windows-1252 has no byte for this character, so its three UTF-8 bytes become one question
    // mark.
    EXPECT_EQ(WxToAnsi(wxString::FromUTF8("日")), "?");
}

TEST(DialogRecorder, AnswersQuestionsAsTheTestDecides)
{
    ModalDialogRecorder boxes;
    // The responder picks by title, so the two questions get different answers, and each button id
    // must come back as the matching MessageAnswer.
    boxes.SetResponder(
        [](wxDialog& dialog) { return dialog.GetTitle() == "ATENCION" ? wxID_NO : wxID_YES; });
    EXPECT_EQ(suite::Ask({.text = wxString::FromUTF8("¿Desea continuar?"),
                          .title = "ATENCION",
                          .buttons = suite::MessageButtons::YesNo,
                          .defaultAnswer = suite::MessageAnswer::No}),
              suite::MessageAnswer::No);
    EXPECT_EQ(
        suite::Ask({.text = "otra", .title = "Pregunta", .buttons = suite::MessageButtons::YesNo}),
        suite::MessageAnswer::Yes);
    ASSERT_EQ(boxes.Dialogs().size(), 2u);
    EXPECT_EQ(boxes.Dialogs()[0].message, wxString::FromUTF8("¿Desea continuar?"));
}

}  // namespace tramelo
