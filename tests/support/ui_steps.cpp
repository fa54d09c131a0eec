/*
 * Drives wxWidgets windows from a test. Some steps send pointer and key input through the X
 * server, others call the control or its handlers directly. Simulated input arrives later, so
 * those steps let the event loop run while they wait, and a click that has not arrived is tried up
 * to three times. The steps for text fields, radio buttons and buttons add a test failure when the
 * expected effect stays out.
 */
#include "tests/support/ui_steps.h"

#include <gtest/gtest.h>

#include <chrono>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dataobj.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

void YieldToUi()
{
    // A few rounds: handling one event often queues the next (size, paint, focus).
    for (int i = 0; i < 4; ++i) {
        // Runs events queued inside the program first, then those waiting in the toolkit.
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

wxFrame* ShowTestFrame(const wxSize& size)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "window test", wxPoint(0, 0), size);
    wxTheApp->SetTopWindow(frame);
    frame->Show();
    frame->Raise();
    // The X server maps the window asynchronously; pointer clicks need it on screen.
    for (int i = 0; i < 100 && !frame->IsShownOnScreen(); ++i) {
        // Waits at least 10 ms a round for up to 100 rounds, so about a second or more before
        // going on regardless.
        YieldToUi();
        wxMilliSleep(10);
    }
    YieldToUi();
    return frame;
}

FrameGuard::~FrameGuard()
{
    // Destroy only schedules the deletion of a frame; the yield afterwards lets the event loop get
    // to it.
    frame->Destroy();
    YieldToUi();
}

// Hands the event straight to the button's handlers, so it needs neither the pointer nor a visible
// window. The handlers have run when ProcessWindowEvent returns.
void PressButton(wxButton* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
    YieldToUi();
}

// Searches depth first and returns the first match, or null. The label must match exactly,
// including any mnemonic "&".
wxButton* FindButton(wxWindow* window, const wxString& label)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* button = dynamic_cast<wxButton*>(child); button && button->GetLabel() == label)
            return button;
        if (wxButton* found = FindButton(child, label))
            return found;
    }
    return nullptr;
}

void ClickGridCell(wxGrid* grid, int row, int col)
{
    grid->MakeCellVisible(row, col);
    YieldToUi();
    // Other tests may show windows on the same display: raise ours and click again when the
    // press went elsewhere.
    wxWindow* cells = grid->GetGridWindow();
    bool arrived = false;
    auto noteArrival = [&arrived](wxMouseEvent& event) {
        arrived = true;
        // Without Skip the grid itself would never see the press.
        event.Skip();
    };
    cells->Bind(wxEVT_LEFT_DOWN, noteArrival);
    for (int attempt = 0; attempt < 3 && !arrived; ++attempt) {
        wxGetTopLevelParent(grid)->Raise();
        YieldToUi();
        const wxRect cell = grid->CellToRect(row, col);
        // CellToRect gives unscrolled grid coordinates. With the grid scrolled down 300 pixels, a
        // cell at y 400 and 20 high has its centre at 410, which becomes 110 in the window.
        const wxPoint centre = grid->CalcScrolledPosition(cell.GetPosition() +
                                                          wxPoint(cell.width / 2, cell.height / 2));
        wxUIActionSimulator pointer;
        pointer.MouseMove(cells->ClientToScreen(centre));
        YieldToUi();
        pointer.MouseClick();
        // The click travels through the X server before the grid sees it.
        for (int i = 0; i < 20 && !arrived; ++i) {
            wxMilliSleep(10);
            YieldToUi();
        }
    }
    cells->Unbind(wxEVT_LEFT_DOWN, noteArrival);
    YieldToUi();
}

// The click makes the cell current, the first key opens its editor, and Return commits the text.
// The closing rounds give the keys time to arrive.
void TypeOnKeyboard(wxGrid* grid, int row, int col, const wxString& text)
{
    ClickGridCell(grid, row, col);
    wxUIActionSimulator keyboard;
    keyboard.Text(text.utf8_str());
    keyboard.Char(WXK_RETURN);
    for (int i = 0; i < 10; ++i) {
        wxMilliSleep(10);
        YieldToUi();
    }
}

void SelectGridRow(wxGrid* grid, int row, bool addToSelection)
{
    grid->SelectRow(row, addToSelection);
    YieldToUi();
}

void ClickRowLabel(wxGrid* grid, int row, bool addToSelection)
{
    grid->MakeCellVisible(row, 0);
    YieldToUi();
    wxWindow* labels = grid->GetGridRowLabelWindow();
    bool arrived = false;
    auto noteArrival = [&arrived](wxMouseEvent& event) {
        arrived = true;
        event.Skip();
    };
    labels->Bind(wxEVT_LEFT_DOWN, noteArrival);
    wxUIActionSimulator input;
    for (int attempt = 0; attempt < 3 && !arrived; ++attempt) {
        wxGetTopLevelParent(grid)->Raise();
        YieldToUi();
        const wxRect cell = grid->CellToRect(row, 0);
        // The row labels scroll with the rows, not sideways.
        const int y = grid->CalcScrolledPosition(wxPoint(0, cell.y + cell.height / 2)).y;
        input.MouseMove(labels->ClientToScreen(wxPoint(labels->GetClientSize().x / 2, y)));
        YieldToUi();
        // Control is really held down around the click, and released at once so that it does not
        // affect later input.
        if (addToSelection)
            input.KeyDown(WXK_CONTROL);
        input.MouseClick();
        if (addToSelection)
            input.KeyUp(WXK_CONTROL);
        for (int i = 0; i < 20 && !arrived; ++i) {
            wxMilliSleep(10);
            YieldToUi();
        }
    }
    labels->Unbind(wxEVT_LEFT_DOWN, noteArrival);
    YieldToUi();
}

// Sets the text through the editor's control, without key events, and leaves the editor open. A
// control that is neither a text box nor a combo box keeps its value.
void StartTypingInCell(wxGrid* grid, int row, int col, const wxString& text)
{
    grid->SetFocus();
    grid->SetGridCursor(row, col);
    grid->MakeCellVisible(row, col);
    // Editing opens at the grid cursor, which is why the cursor is set first; the editor's control
    // is looked up only after this.
    grid->EnableCellEditControl();
    YieldToUi();
    wxGridCellEditor* editor = grid->GetCellEditor(row, col);
    wxWindow* control = editor->GetWindow();
    if (auto* textBox = dynamic_cast<wxTextCtrl*>(control))
        textBox->SetValue(text);
    else if (auto* combo = dynamic_cast<wxComboBox*>(control))
        combo->SetValue(text);
    // GetCellEditor added a reference, which is given back here.
    editor->DecRef();
    YieldToUi();
}

void TypeIntoCell(wxGrid* grid, int row, int col, const wxString& text)
{
    StartTypingInCell(grid, row, col, text);
    // Closing the editor stores its value in the grid.
    grid->DisableCellEditControl();
    YieldToUi();
}

// Tests the condition before the clock, so one that already holds succeeds even with a limit of 0,
// and a change during the last round still counts.
bool WaitUntil(const std::function<bool()>& done, int limitMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        YieldToUi();
        wxMilliSleep(5);
    }
    return true;
}

namespace {

void ClickCentre(wxWindow* window)
{
    wxGetTopLevelParent(window)->Raise();
    YieldToUi();
    wxUIActionSimulator pointer;
    // A window at (100, 50) sized 80 by 20 is clicked at (140, 60). The function does not wait for
    // the click to arrive; its callers do.
    pointer.MouseMove(window->GetScreenRect().GetPosition() + window->GetSize() / 2);
    YieldToUi();
    pointer.MouseClick();
}

}  // namespace

void TypeInto(wxTextCtrl* field, const wxString& text)
{
    ClickCentre(field);
    if (!WaitUntil([field] { return wxWindow::FindFocus() == field; }, 1000))
        field->SetFocus();  // the typing below still tells whether the keys arrive
    field->Clear();
    YieldToUi();
    // An empty text just clears the field.
    if (text.empty())
        return;
    wxUIActionSimulator keyboard;
    keyboard.Text(text.utf8_str());
    // Keys arrive one by one, so the whole value is compared until it matches.
    if (!WaitUntil([field, &text] { return field->GetValue() == text; }))
        ADD_FAILURE() << "typed \"" << text << "\" but the field holds \"" << field->GetValue()
                      << "\"";
}

void Choose(wxRadioButton* choice)
{
    // A choice already selected is not clicked at all.
    for (int attempt = 0; attempt < 3 && !choice->GetValue(); ++attempt) {
        ClickCentre(choice);
        WaitUntil([choice] { return choice->GetValue(); }, 500);
    }
    if (!choice->GetValue())
        ADD_FAILURE() << "the click on \"" << choice->GetLabel() << "\" never arrived";
}

void Click(wxButton* button)
{
    // A null button ends this step as a fatal failure before it is used.
    ASSERT_NE(button, nullptr);
    bool arrived = false;
    auto noteArrival = [&arrived](wxCommandEvent& event) {
        arrived = true;
        event.Skip();
    };
    // The handler bound last runs first, so the arrival is noted before the button's own handler,
    // which may open a dialog or close this one.
    button->Bind(wxEVT_BUTTON, noteArrival);
    for (int attempt = 0; attempt < 3 && !arrived; ++attempt) {
        ClickCentre(button);
        WaitUntil([&arrived] { return arrived; }, 500);
    }
    // A dialog that the click ended lives on until its script returns, and the button with it.
    button->Unbind(wxEVT_BUTTON, noteArrival);
    if (!arrived)
        ADD_FAILURE() << "the click on \"" << button->GetLabel() << "\" never arrived";
}

bool HasFocus(wxWindow* window)
{
    return WaitUntil([window] { return wxWindow::FindFocus() == window; }, 1000);
}

void PutOnClipboard(const wxString& text)
{
    wxClipboardLocker clipboard;
    ASSERT_TRUE(!!clipboard);
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
}

// The placeholder tells a clipboard without readable text from one holding an empty text.
wxString ClipboardText()
{
    wxClipboardLocker clipboard;
    wxTextDataObject data;
    if (!clipboard || !wxTheClipboard->GetData(data))
        return "(nothing)";
    return data.GetText();
}
