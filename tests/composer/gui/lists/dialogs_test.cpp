// The error box, busy notice, about box, test-button drawing and the Windows-1252 boundary.

#include "about_box.h"
#include "ansi_text.h"
#include "busy_info.h"
#include "message_box.h"
#include "modal_dialog_recorder.h"
#include "show_error.h"
#include "test_button_renderer.h"
#include "ui_steps.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

// Exercises the small dialogs and drawing helpers around the program's lists, together with the
// Windows-1252 text conversion. Pure functions are compared with fixed pairs of input and output,
// while dialogs are opened for real under a ModalDialogRecorder, which answers them and keeps
// their title, text, buttons and rectangle. The recorder has to exist before a box is opened.
// Tests that measure windows hold a FrameGuard and yield to the UI first, so that moves and
// closings have taken effect.
TEST(AboutBox, VersionComesFromTheBuildDate)
{
    // __DATE__ pads a one-digit day with a space, so "Jan  5 2020" has two blanks and must still
    // give a two-digit day: 20.01.05.
    const std::pair<const char*, const char*> cases[] = {
        {"Dec 20 2017", "17.12.20"},
        {"Jan  5 2020", "20.01.05"},
        {"Sep 30 2031", "31.09.30"},
    };
    for (const auto& [date, version] : cases)
        EXPECT_EQ(VersionFromBuildDate(date), version) << date;
}

TEST(AboutBox, ShowsVersionAndWebAddressUnderItsCaption)
{
    ModalDialogRecorder boxes;
    ShowAboutBox(nullptr);
    ASSERT_EQ(boxes.Dialogs().size(), 1u);
    EXPECT_EQ(boxes.Dialogs()[0].title, "Acerca de Tramelo");
    const wxString expected = wxString::FromUTF8(AboutText(VersionFromBuildDate(__DATE__)));
    EXPECT_EQ(boxes.Dialogs()[0].message, expected);
    EXPECT_TRUE(expected.StartsWith("Tramelo\nVersion: "));
    EXPECT_EQ(expected.Freq('\n'), 2u);
}

TEST(ErrorBox, SitsCentredAcrossAndAThirdDownTheFrame)
{
    // Left is 100 + (800 - 200) / 2 = 400 and top is 50 + 600 / 3 - 120 / 2 = 190 for a box of 200
    // by 120: the middle of the box, not its top edge, sits a third of the way down.
    EXPECT_EQ(ErrorBoxPosition(wxRect(100, 50, 800, 600)), wxPoint(400, 190));
    // Division drops the remainder: (301 - 200) / 2 = 50, and 100 / 3 = 33 less 60 gives -27. A
    // low frame puts the box above its own top, as the position is not clamped to it.
    EXPECT_EQ(ErrorBoxPosition(wxRect(0, 0, 301, 100)), wxPoint(50, -27));
}

TEST(ErrorBox, ShowErrorShowsTheTextInTheTramelaBoxOverTheMainFrame)
{
    FrameGuard frame(ShowTestFrame(wxSize(800, 600)));
    frame->Move(100, 50);
    YieldToUi();
    ModalDialogRecorder boxes;
    ShowError(wxString::FromUTF8("Error de sintaxis:\nnúmero no válido"));
    ASSERT_EQ(boxes.Dialogs().size(), 1u);
    const RecordedDialog& box = boxes.Dialogs()[0];
    EXPECT_EQ(box.title, "Tramelo");
    EXPECT_EQ(box.message, wxString::FromUTF8("Error de sintaxis:\nnúmero no válido"));
    EXPECT_EQ(box.buttons, std::vector<wxString>{"Aceptar"});
    EXPECT_EQ(box.rect.GetSize(), wxSize(200, 120));
    EXPECT_EQ(box.rect.GetPosition(), ErrorBoxPosition(frame->GetScreenRect()));
}

TEST(ErrorBox, LaysOutTextAndButtonAtFixedPlaces)
{
    hMessageBox box(nullptr, wxID_ANY, "a message much wider than one hundred and fifty pixels",
                    wxDefaultPosition, wxSize(200, 120));
    auto* text = dynamic_cast<wxStaticText*>(box.FindWindow("staticText"));
    auto* button = dynamic_cast<wxButton*>(box.FindWindow("button"));
    ASSERT_TRUE(text && button);
    EXPECT_EQ(text->GetPosition(), wxPoint(50, 20));
    EXPECT_GT(text->GetSize().x, 150);  // runs past the edge rather than wrapping
    EXPECT_EQ(button->GetId(), wxID_OK);
    EXPECT_EQ(button->GetLabel(), "Aceptar");
    EXPECT_EQ(button->GetRect(), wxRect(60, 56, 80, 24));
    EXPECT_EQ(box.GetName(), "dialog");
    EXPECT_EQ(box.GetTitle(), "Tramelo");
}

TEST(BusyNotice, ShowsAWindowOnlyWhileItLives)
{
    FrameGuard frame(ShowTestFrame());
    const auto before = wxTopLevelWindows.GetCount();
    {
        hwxBusyInfo busy(wxString::FromUTF8("Esperando . . ."));
        YieldToUi();
        EXPECT_EQ(wxTopLevelWindows.GetCount(), before + 1);
    }
    YieldToUi();
    EXPECT_EQ(wxTopLevelWindows.GetCount(), before);
}

TEST(TestButton, SquareIsCentredAndAtMostFifteenPixels)
{
    struct Case { wxRect cell; wxRect square; };
    // The side is the smaller cell dimension less 2, capped at 15, and the leftover is halved with
    // rounding down. A 12 by 30 cell gives 10, placed at (12 - 10) / 2 = 1 and (30 - 10) / 2 = 10.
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
        // The DC must go out of scope before the bitmap is read below, since a bitmap still
        // selected into a DC may not be fully drawn.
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
        // The red background lands here, because one channel is high and two are low.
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
    // Zero is left out. The loop counts in int because an unsigned char could never reach 256.
    for (int byte = 1; byte < 256; ++byte)
        all += char(byte);
    EXPECT_EQ(WxToAnsi(AnsiToWx(all)), all);
}

TEST(AnsiText, SpanishLettersAndTheEuroHaveTheirWindowsBytes)
{
    // The literal is split after \xF1 because a hex escape takes in every hex digit that follows,
    // and the a of "al" is one.
    EXPECT_EQ(WxToAnsi(wxString::FromUTF8("Señal Ñ")), "Se\xF1" "al \xD1");
    EXPECT_EQ(AnsiToWx("Se\xF1" "al"), wxString::FromUTF8("Señal"));
    EXPECT_EQ(WxToAnsi(wxString::FromUTF8("€")), "\x80");
    EXPECT_EQ(WxToAnsi(wxString::FromUTF8("PARÁMETROS Número")), "PAR\xC1METROS N\xFAmero");
    // A character with no Windows-1252 byte becomes a question mark, so this direction can lose
    // text.
    EXPECT_EQ(WxToAnsi(wxString::FromUTF8("日")), "?");
}

TEST(DialogRecorder, AnswersQuestionsAsTheTestDecides)
{
    ModalDialogRecorder boxes;
    boxes.SetResponder([](wxDialog& dialog) {
        // The responder returns dialog ids, which wxMessageBox turns into its own wxYES and wxNO
        // results.
        return dialog.GetTitle() == "ATENCION" ? wxID_NO : wxID_YES;
    });
    EXPECT_EQ(wxMessageBox(wxString::FromUTF8("¿Desea continuar?"), "ATENCION", wxYES_NO | wxNO_DEFAULT), wxNO);
    EXPECT_EQ(wxMessageBox("otra", "Pregunta", wxYES_NO), wxYES);
    ASSERT_EQ(boxes.Dialogs().size(), 2u);
    EXPECT_EQ(boxes.Dialogs()[0].message, wxString::FromUTF8("¿Desea continuar?"));
}
