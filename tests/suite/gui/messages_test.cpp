// The message layer in a real X server: boxes that grow to their text, the program's own
// button labels and answers, repeats counted in the open box, and boxes raised before the main
// window is on the screen waiting for it.

#include "suite/gui/messages.h"
#include "tests/support/modal_dialog_recorder.h"
#include "tests/support/screen_windows.h"
#include "tests/support/ui_steps.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <string>
#include <vector>

namespace {

std::string Repeated(const std::string& text, int times, const std::string& separator)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += (i ? separator : "") + text;
    return all;
}

wxString CountShown(wxDialog& dialog)
{
    auto* count = dynamic_cast<wxStaticText*>(dialog.FindWindow("count"));
    return count && count->IsShown() ? count->GetLabel() : wxString();
}

class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override { suite::SetMessageStyle({suite::SpanishMessageLanguage()}); }
};

}  // namespace

// Messages that a fixed box cut off: every one must be readable whole, the buttons below it,
// the box on the screen.
TEST_F(MessagesTest, ABoxGrowsToShowTheWholeTextAndScrollsBeyondTheScreen)
{
    const std::string permission =
        "hardware not found\nEl puerto /dev/ttyUSB0 existe pero este usuario no tiene permiso para "
        "abrirlo. "
        "Agregue el usuario al grupo dialout con: sudo usermod -a -G dialout $USER y vuelva a "
        "iniciar la sesión.";
    const struct {
        std::string message;
        suite::MessageIcon icon;
        bool scrolls;
    } cases[] = {
        {"se perdió la comunicación con el controlador (read port error)", suite::MessageIcon::None,
         false},
        {"error en longitud de crudo serializado", suite::MessageIcon::Error, false},
        {permission, suite::MessageIcon::None, false},
        {Repeated("una línea más del mensaje", 400, "\n"), suite::MessageIcon::Warning, true},
    };
    suite::MessageStyle style;
    style.minimumSize = wxSize(200, 120);
    style.textLeft = 50;
    const wxSize largest = suite::MessageWindow::LargestSize(nullptr);
    for (const auto& c : cases) {
        suite::MessageWindow box(nullptr, "Tramelo", wxString::FromUTF8(c.message), c.icon,
                                 suite::MessageButtons::YesNoCancel, wxID_YES, style);
        auto* text = dynamic_cast<wxStaticText*>(box.FindWindow("text"));
        ASSERT_NE(text, nullptr) << c.message;
        auto* scroller = dynamic_cast<wxScrolledWindow*>(text->GetParent());
        ASSERT_NE(scroller, nullptr);
        const wxRect client(wxPoint(0, 0), box.GetClientSize());
        EXPECT_TRUE(client.Contains(scroller->GetRect())) << c.message;
        for (int id : {wxID_YES, wxID_NO, wxID_CANCEL}) {
            wxWindow* button = box.FindWindow(id);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(client.Contains(button->GetRect())) << c.message;
            EXPECT_LE(scroller->GetRect().GetBottom(), button->GetRect().GetTop()) << c.message;
        }
        EXPECT_LE(box.GetSize().x, std::max(200, largest.x)) << c.message;
        EXPECT_LE(box.GetSize().y, std::max(120, largest.y)) << c.message;
        EXPECT_EQ(box.Text(), wxString::FromUTF8(c.message));
        wxString shown = text->GetLabel();
        shown.Replace("\n", " ");
        wxString given = box.Text();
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

// The labels are the program's, whatever language the desktop speaks; each button answers for
// itself when clicked in a box really on the screen.
TEST_F(MessagesTest, ButtonsSpeakTheProgramsLanguageAndAnswerForThemselves)
{
    FrameGuard frame(ShowTestFrame());
    suite::SetMainWindow(*frame.get());
    const struct {
        suite::MessageLanguage language;
        wxSize minimumSize;
        suite::MessageButtons buttons;
        std::vector<wxString> labels;
        int clicked;
        suite::MessageAnswer answer;
    } cases[] = {
        {suite::SpanishMessageLanguage(),
         wxSize(200, 120),
         suite::MessageButtons::YesNo,
         {wxString::FromUTF8("Sí"), "No"},
         wxID_NO,
         suite::MessageAnswer::No},
        {suite::SpanishMessageLanguage(),
         wxSize(0, 0),
         suite::MessageButtons::YesNoCancel,
         {wxString::FromUTF8("Sí"), "No", "Cancelar"},
         wxID_YES,
         suite::MessageAnswer::Yes},
        {suite::EnglishMessageLanguage(),
         wxSize(0, 0),
         suite::MessageButtons::YesNoCancel,
         {"Yes", "No", "Cancel"},
         wxID_CANCEL,
         suite::MessageAnswer::Cancel},
    };
    for (const auto& c : cases) {
        suite::MessageStyle style;
        style.language = c.language;
        style.minimumSize = c.minimumSize;
        suite::SetMessageStyle(style);
        std::vector<wxString> labels;
        bool shownOnScreen = false;
        wxSize onScreen;
        wxSize expected;
        int ticks = 0;
        // The box runs its own loop; the click comes from a timer of that loop.
        wxTimer click;
        click.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            auto* box = dynamic_cast<suite::MessageWindow*>(wxWindow::FindWindowByName("message"));
            if (box == nullptr || (!box->IsShownOnScreen() && ++ticks < 250))
                return;
            click.Stop();
            shownOnScreen = box->IsShownOnScreen();
            labels = box->ButtonLabels();
            // As the X server has it: the whole box, not a speck.
            for (const auto& window : suite::test::TopLevelWindowsOnScreen())
                if (window.viewable && window.title == "ATENCION")
                    onScreen = wxSize(window.width, window.height);
            expected = box->GetSize();
            PressButton(static_cast<wxButton*>(box->FindWindow(c.clicked)));
        });
        click.Start(20);
        const suite::MessageAnswer answer =
            suite::Ask({.text = wxString::FromUTF8("¿Desea continuar?"),
                        .title = "ATENCION",
                        .buttons = c.buttons});
        click.Stop();
        EXPECT_TRUE(shownOnScreen);
        EXPECT_EQ(onScreen, expected);
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(answer, c.answer);
    }
}

// A failure that repeats while its box is open is counted there: no second box, and whoever
// raised it again does not wait. Another message still gets its own box.
TEST_F(MessagesTest, ARepeatIsCountedInTheOpenBox)
{
    FrameGuard frame(ShowTestFrame());
    suite::SetMainWindow(*frame.get());
    const suite::Message failure{.text = "Cannot write capture file", .title = "Vantel"};
    ModalDialogRecorder boxes;
    wxString countWhileOpen;
    boxes.SetResponder([&](wxDialog& dialog) {
        if (boxes.Dialogs().size() == 1) {
            suite::ShowMessage(failure);
            for (int i = 0; i < 35; ++i)
                suite::ShowMessageLater(failure);
            suite::ShowMessageLater({.text = "Port 80 already in use.", .title = "Vantel"});
            countWhileOpen = CountShown(dialog);
        }
        return wxID_OK;
    });

    suite::ShowMessage(failure);
    WaitUntil([&] { return boxes.Dialogs().size() >= 2; });
    YieldToUi();

    ASSERT_EQ(boxes.Dialogs().size(), 2u);
    EXPECT_EQ(boxes.Dialogs()[0].message, "Cannot write capture file");
    EXPECT_EQ(boxes.Dialogs()[0].count, 37);
    EXPECT_EQ(countWhileOpen, "(repetido 37 veces)");
    EXPECT_EQ(boxes.Dialogs()[1].message, "Port 80 already in use.");
    EXPECT_EQ(boxes.Dialogs()[1].count, 1);
}

// A message raised while the main window is being made (a bad start-up file) shows once the
// window is on the screen, over it and at full size; a message never waits for the user.
TEST_F(MessagesTest, AMessageBeforeTheMainWindowIsShownWaitsForIt)
{
    auto* window = new wxFrame(nullptr, wxID_ANY, "Tramelo", wxPoint(200, 100), wxSize(700, 500));
    FrameGuard guard(window);
    suite::SetMainWindow(*window);
    ModalDialogRecorder boxes;
    bool windowOnScreen = false;
    boxes.SetResponder([&](wxDialog&) {
        windowOnScreen = window->IsShownOnScreen();
        return wxID_OK;
    });

    suite::ShowMessage({.text = wxString::FromUTF8("C9 1 2: línea ilegible"), .title = "Tramelo"});
    suite::ShowMessageLater(
        {.text = wxString::FromUTF8("otra línea ilegible"), .title = "Tramelo"});
    YieldToUi();
    EXPECT_TRUE(boxes.Dialogs().empty()) << "nothing shows before the window";

    window->Show();
    ASSERT_TRUE(WaitUntil([&] { return boxes.Dialogs().size() == 2; }, 5000));
    EXPECT_TRUE(windowOnScreen);
    const wxRect frame = window->GetScreenRect();
    for (const RecordedDialog& box : boxes.Dialogs()) {
        EXPECT_GE(box.rect.width, 100) << box.message;
        EXPECT_GE(box.rect.height, 60) << box.message;
        EXPECT_NEAR(box.rect.x + box.rect.width / 2, frame.x + frame.width / 2, 1);
        EXPECT_NEAR(box.rect.y + box.rect.height / 2, frame.y + frame.height / 2, 1);
    }
    EXPECT_EQ(boxes.Dialogs()[0].message, wxString::FromUTF8("C9 1 2: línea ilegible"));
    EXPECT_EQ(boxes.Dialogs()[1].message, wxString::FromUTF8("otra línea ilegible"));
}
