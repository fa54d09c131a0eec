// The error box, about box, test-button drawing and the Windows-1252 boundary.

#include "composer/gui/about_box.h"
#include "composer/gui/ansi_text.h"
#include "composer/gui/show_error.h"
#include "composer/gui/test_button_renderer.h"
#include "suite/gui/error_box.h"
#include "suite_version.h"
#include "tests/support/modal_dialog_recorder.h"
#include "tests/support/ui_steps.h"

#include <gtest/gtest.h>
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
    ModalDialogRecorder boxes;
    ShowAboutBox(nullptr);
    ASSERT_EQ(boxes.Dialogs().size(), 1u);
    EXPECT_EQ(boxes.Dialogs()[0].title, "Acerca de Tramelo");
    const wxString expected = wxString::FromUTF8(AboutText(SuiteVersion));
    EXPECT_EQ(boxes.Dialogs()[0].message, expected);
    EXPECT_TRUE(expected.StartsWith(wxString("Tramelo\nVersion: ") + SuiteVersion + "\n"));
    EXPECT_EQ(expected.Freq('\n'), 2u);
}

TEST(ErrorBox, SitsCentredAcrossAndAThirdDownTheFrame)
{
    EXPECT_EQ(ErrorBoxPosition(wxRect(100, 50, 800, 600)), wxPoint(400, 190));
    EXPECT_EQ(ErrorBoxPosition(wxRect(0, 0, 301, 100)), wxPoint(50, -27));
}

TEST(ErrorBox, ShowErrorShowsTheTextInTheTramelaBoxOverTheMainFrame)
{
    FrameGuard frame(ShowTestFrame(wxSize(800, 600)));
    frame->Move(100, 50);
    YieldToUi();
    ModalDialogRecorder boxes;
    ShowError("hardware not found");
    ASSERT_EQ(boxes.Dialogs().size(), 1u);
    const RecordedDialog& box = boxes.Dialogs()[0];
    EXPECT_EQ(box.title, "Tramelo");
    EXPECT_EQ(box.message, "hardware not found");
    EXPECT_EQ(box.buttons, std::vector<wxString>{"Aceptar"});
    // At least Tramelo's small box, centred where that box sits: across the middle, a third
    // of the way down.
    EXPECT_GE(box.rect.width, 200);
    EXPECT_GE(box.rect.height, 120);
    const wxPoint small = ErrorBoxPosition(frame->GetScreenRect());
    EXPECT_NEAR(box.rect.x + box.rect.width / 2, small.x + 100, 1);
    EXPECT_NEAR(box.rect.y + box.rect.height / 2, small.y + 60, 1);
}

namespace {
std::string Repeated(const std::string& text, int times, const std::string& separator)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += (i ? separator : "") + text;
    return all;
}
}  // namespace

// Messages that the old fixed box cut off: every one must be readable whole, the button below
// it, the box on the screen.
TEST(ErrorBox, GrowsToShowTheWholeTextAndScrollsBeyondTheScreen)
{
    const std::string permission =
        "hardware not found\nEl puerto /dev/ttyUSB0 existe pero este usuario no tiene permiso para "
        "abrirlo. "
        "Agregue el usuario al grupo dialout con: sudo usermod -a -G dialout $USER y vuelva a "
        "iniciar la sesión.";
    const struct {
        std::string message;
        bool scrolls;
    } cases[] = {
        {"se perdió la comunicación con el controlador (read port error)", false},
        {"error en longitud de crudo serializado", false},
        {permission, false},
        {Repeated("una línea más del mensaje", 400, "\n"), true},
    };
    const wxSize largest = ErrorBox::LargestSize(nullptr);
    for (const auto& c : cases) {
        ErrorBoxLook look{"Tramelo", "Aceptar", wxSize(200, 120), wxPoint(100, 100), 50};
        ErrorBox box(nullptr, wxString::FromUTF8(c.message), look);
        auto* text = dynamic_cast<wxStaticText*>(box.FindWindow("staticText"));
        auto* button = dynamic_cast<wxButton*>(box.FindWindow("button"));
        ASSERT_TRUE(text && button) << c.message;
        auto* scroller = dynamic_cast<wxScrolledWindow*>(text->GetParent());
        ASSERT_NE(scroller, nullptr);
        const wxRect client(wxPoint(0, 0), box.GetClientSize());
        EXPECT_TRUE(client.Contains(button->GetRect())) << c.message;
        EXPECT_TRUE(client.Contains(scroller->GetRect())) << c.message;
        EXPECT_LE(scroller->GetRect().GetBottom(), button->GetRect().GetTop()) << c.message;
        EXPECT_LE(box.GetSize().x, std::max(200, largest.x)) << c.message;
        EXPECT_LE(box.GetSize().y, std::max(120, largest.y)) << c.message;
        EXPECT_EQ(box.Message(), wxString::FromUTF8(c.message));
        wxString shown = text->GetLabel();
        shown.Replace("\n", " ");
        wxString given = box.Message();
        given.Replace("\n", " ");
        EXPECT_EQ(shown, given) << "the text is shown whole, only wrapped";
        const wxSize textSize = text->GetSize();
        EXPECT_LE(textSize.x, scroller->GetClientSize().x) << c.message;
        if (c.scrolls)
            EXPECT_GT(textSize.y, scroller->GetClientSize().y);
        else
            EXPECT_LE(textSize.y, scroller->GetClientSize().y) << c.message;
    }
}

TEST(TestButton, SquareIsCentredAndAtMostFifteenPixels)
{
    struct Case {
        wxRect cell;
        wxRect square;
    };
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
        wxMemoryDC dc(bitmap);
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
    wxGridCellRenderer* copy = renderer.Clone();
    EXPECT_EQ(dynamic_cast<TestButtonRenderer*>(copy), nullptr);
    EXPECT_NE(dynamic_cast<wxGridCellStringRenderer*>(copy), nullptr);
    copy->DecRef();
}

TEST(AnsiText, EveryByteSurvivesTheTripThroughWxString)
{
    std::string all;
    for (int byte = 1; byte < 256; ++byte)
        all += char(byte);
    EXPECT_EQ(WxToAnsi(AnsiToWx(all)), all);
}

TEST(AnsiText, SpanishLettersAndTheEuroHaveTheirWindowsBytes)
{
    EXPECT_EQ(WxToAnsi(wxString::FromUTF8("Señal Ñ")),
              "Se\xF1"
              "al \xD1");
    EXPECT_EQ(AnsiToWx("Se\xF1"
                       "al"),
              wxString::FromUTF8("Señal"));
    EXPECT_EQ(WxToAnsi(wxString::FromUTF8("€")), "\x80");
    EXPECT_EQ(WxToAnsi(wxString::FromUTF8("PARÁMETROS Número")), "PAR\xC1METROS N\xFAmero");
    EXPECT_EQ(WxToAnsi(wxString::FromUTF8("日")), "?");
}

TEST(DialogRecorder, AnswersQuestionsAsTheTestDecides)
{
    ModalDialogRecorder boxes;
    boxes.SetResponder(
        [](wxDialog& dialog) { return dialog.GetTitle() == "ATENCION" ? wxID_NO : wxID_YES; });
    EXPECT_EQ(
        wxMessageBox(wxString::FromUTF8("¿Desea continuar?"), "ATENCION", wxYES_NO | wxNO_DEFAULT),
        wxNO);
    EXPECT_EQ(wxMessageBox("otra", "Pregunta", wxYES_NO), wxYES);
    ASSERT_EQ(boxes.Dialogs().size(), 2u);
    EXPECT_EQ(boxes.Dialogs()[0].message, wxString::FromUTF8("¿Desea continuar?"));
}

}  // namespace tramelo
