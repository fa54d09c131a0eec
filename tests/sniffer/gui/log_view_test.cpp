// The log view in the real main window, driven through the X server as a user drives it:
// selecting with the mouse and the keys, copying, following new lines, and the window going
// on painting while a long search runs.

#include "tests/sniffer/gui/main_window_fixture.h"
#include "tests/support/ui_steps.h"

#include <wx/clipbrd.h>
#include <wx/uiaction.h>

namespace vantel {

namespace {

class LogViewTest : public MainWindowTest {
protected:
    /// The middle of the left edge of the character at `position`, on the screen.
    wxPoint ScreenPointOf(std::size_t position) const
    {
        const wxPoint corner = window->Log().PointOfPosition(position);
        return window->Log().ClientToScreen(corner + wxPoint(1, window->Log().LineHeight() / 2));
    }

    void MoveTo(std::size_t position)
    {
        pointer.MouseMove(ScreenPointOf(position));
        YieldToUi();
    }

    static wxString PrimarySelection()
    {
        wxTextDataObject text;
        wxTheClipboard->UsePrimarySelection(true);
        if (wxTheClipboard->Open()) {
            wxTheClipboard->GetData(text);
            wxTheClipboard->Close();
        }
        wxTheClipboard->UsePrimarySelection(false);
        return text.GetText();
    }

    wxUIActionSimulator pointer;
};

TEST_F(LogViewTest, TheMouseSelectsTextAndADoubleClickTakesAWholeAddress)
{
    LogView& log = window->Log();
    log.AppendBatch("10.0.0.7 : 1025 Length = 3 bytes\nsecond line\nthird line\n", 0);
    YieldToUi();

    MoveTo(2);
    pointer.MouseDown();
    YieldToUi();
    MoveTo(39);  // after "second"
    pointer.MouseUp();
    YieldToUi();
    EXPECT_EQ(log.SelectedLogText(), ".0.0.7 : 1025 Length = 3 bytes\nsecond");
    EXPECT_EQ(PrimarySelection(), ".0.0.7 : 1025 Length = 3 bytes\nsecond");  // for a middle click

    MoveTo(5);
    pointer.MouseDblClick();
    YieldToUi();
    EXPECT_EQ(log.SelectedLogText(), "10.0.0.7");

    // A shift click stretches the selection from where it started.
    pointer.KeyDown(WXK_SHIFT);
    MoveTo(50);  // after "third"
    pointer.MouseClick();
    pointer.KeyUp(WXK_SHIFT);
    YieldToUi();
    EXPECT_EQ(log.SelectedLogText(), "10.0.0.7 : 1025 Length = 3 bytes\nsecond line\nthird");
}

TEST_F(LogViewTest, KeysMoveTheCaretAndTheMenusShortcutsActOnTheLog)
{
    LogView& log = window->Log();
    log.AppendBatch("first line\nsecond line\n\u00e9t\u00e9 line\n", 0);
    YieldToUi();
    MoveTo(0);
    pointer.MouseClick();
    YieldToUi();

    pointer.Char(WXK_DOWN, wxMOD_SHIFT);
    pointer.Char(WXK_END, wxMOD_SHIFT);
    YieldToUi();
    EXPECT_EQ(log.SelectedLogText(), "first line\nsecond line");
    pointer.Char(WXK_RIGHT);  // collapses to the end
    pointer.Char(WXK_RIGHT);
    pointer.Char(WXK_RIGHT, wxMOD_SHIFT);  // one character of two bytes
    YieldToUi();
    EXPECT_EQ(log.SelectedLogText(), "\u00e9");

    // Select All and Copy work from the keyboard in the log before any menu was opened.
    pointer.Char('a', wxMOD_CONTROL);
    YieldToUi();
    EXPECT_EQ(log.SelectionStart(), 0U);
    EXPECT_EQ(log.SelectionEnd(), log.TextLength());

    log.SetSelection(0, 5);
    pointer.Char('c', wxMOD_CONTROL);
    YieldToUi();
    wxTextDataObject copied;
    {
        wxClipboardLocker clipboard;
        ASSERT_FALSE(!clipboard);
        ASSERT_TRUE(wxTheClipboard->GetData(copied));
    }
    EXPECT_EQ(copied.GetText(), "first");
}

TEST_F(LogViewTest, TheViewFollowsNewLinesOnlyWhileItShowsTheEnd)
{
    LogView& log = window->Log();
    const auto lines = [](int from, int to) {
        std::string text;
        for (int i = from; i < to; ++i)
            text += "line " + std::to_string(i) + "\n";
        return text;
    };
    log.AppendBatch(lines(0, 1000), 0);
    YieldToUi();
    EXPECT_GT(log.FirstVisibleLine(), 900U);
    EXPECT_GE(log.FirstVisibleLine() + log.LinesOnScreen(), 1000U);

    // Scrolled up, the user keeps reading the same lines while the log grows and is trimmed.
    log.Scroll(0, 300);
    log.AppendBatch(lines(1000, 1100), 0);
    YieldToUi();
    EXPECT_EQ(log.FirstVisibleLine(), 300U);
    log.AppendBatch(lines(1100, 1150), 1000);  // drops the 150 oldest lines
    YieldToUi();
    EXPECT_EQ(log.Buffer().Line(log.FirstVisibleLine()), "line 300");

    log.Scroll(0, static_cast<int>(log.Buffer().LineCount()));
    log.AppendBatch(lines(1150, 1200), 1000);
    YieldToUi();
    EXPECT_GE(log.FirstVisibleLine() + log.LinesOnScreen(), log.Buffer().LineCount());
}

TEST_F(LogViewTest, TheWindowPaintsWhileALongSearchRuns)
{
    // Every position matches "aa" but none as a whole word: a search that takes a while.
    LogView& log = window->Log();
    const std::string line(999, 'a');
    std::string batch;
    for (int i = 0; i < 1000; ++i)
        batch += line + "\n";
    for (int i = 0; i < 16; ++i)
        log.AppendBatch(batch, 0);
    YieldToUi();

    int paintsWhileFinding = 0;
    log.Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        if (window->IsFinding())
            ++paintsWhileFinding;
        event.Skip();
    });
    Command(MainWindow::FindId);
    wxFindDialogEvent find(wxEVT_FIND, window->FindDialog()->GetId());
    find.SetEventObject(window->FindDialog());
    find.SetFindString("aa");
    find.SetFlags(wxFR_DOWN | wxFR_WHOLEWORD);
    window->ProcessWindowEvent(find);
    ASSERT_TRUE(window->IsFinding());
    // The search is long on purpose; a sanitizer build makes it several times longer still.
    ASSERT_TRUE(WaitFor(
        [&] {
            log.Refresh();
            return !window->IsFinding();
        },
        60000));
    EXPECT_GT(paintsWhileFinding, 0);
    EXPECT_EQ(boxes.Messages(), std::vector<wxString>{"\"aa\" Not Found"});
}

}  // namespace

}  // namespace vantel
