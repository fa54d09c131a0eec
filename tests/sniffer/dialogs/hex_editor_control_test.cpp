/*
 * Drives a hex editor control in a real frame by keystrokes, pointer clicks and menu commands,
 * then checks the bytes, selection, clipboard and files that result. The fixture makes the frame,
 * the editor inside it and a recorder that logs dialogs and lets a test answer them. A test sets
 * the bytes, acts through a command id or the buffer, and reads the state back. Tests that open or
 * save a file install a responder first, because the dialogs come up while the command is being
 * handled. Keyboard and pointer tests need a display where the frame can take the focus.
 */
#include "sniffer/gui/dialogs/hex_editor_control.h"
#include "sniffer/hexedit/hex_preset_file.h"
#include "tests/sniffer/dialogs/dialog_test_steps.h"
#include "tests/support/modal_dialog_recorder.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/ui_steps.h"

#include <sys/stat.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dialog.h>
#include <wx/fdrepdlg.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

namespace vantel {

namespace {

using suite::test::TemporaryFolder;

// googletest builds a new fixture object for each test, so bytes, selection and remembered file
// name do not carry over from one test to the next. The clipboard is outside the fixture, which is
// why tests that depend on its contents fill it themselves.
class HexEditorTest : public ::testing::Test {
protected:
    // The frame is already on screen when the body runs, so the editor is added to a shown window
    // and needs an explicit layout before it has its real size.
    HexEditorTest()
    {
        editor = new HexEditorControl(frame.get(), "onConnect");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        // Proportion 1 with wxEXPAND makes the editor fill the frame, so the pointer positions
        // computed from its client area fall on visible rows.
        sizer->Add(editor, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Layout();
        YieldToUi();
    }
    // Sends the command straight to the editor without opening the pop-up menu, then yields so
    // that work the command left in the event queue is done before the test looks at the result.
    void Command(int id)
    {
        SendMenuCommand(editor, id);
        YieldToUi();
    }
    // Types through simulated key events, which go to whichever window has the focus. The editor
    // therefore gets the focus first, and the yield lets that change take effect before the first
    // key is sent.
    void TypeKeys(const char* text)
    {
        editor->SetFocus();
        YieldToUi();
        wxUIActionSimulator keyboard;
        keyboard.Text(text);
        YieldToUi();
    }

    // Members are built in this order, so the frame exists before the constructor body uses it,
    // and the recorder, declared last, is destroyed before the frame.
    FrameGuard frame{ShowTestFrame(wxSize(700, 300))};
    // Owned by its parent window, which destroys it; the fixture must not delete it.
    HexEditorControl* editor;
    ModalDialogRecorder boxes;
};

}  // namespace

TEST_F(HexEditorTest, TypedHexDigitsInsertBytesAndOtherKeysAreRefused)
{
    // 4 and a make the byte 4A. The lone 1 is stored at once as the high half of a new byte,
    // giving 10, and the f typed next fills its low half to give 1F.
    TypeKeys("4a1");
    EXPECT_EQ(editor->Bytes(), "\x4a\x10")
        << "the third digit started a byte awaiting its low half";
    TypeKeys("fzq");  // z and q are no hexadecimal digits: a beep, nothing typed
    EXPECT_EQ(editor->Bytes(), "\x4a\x1f");

    // Shift+Left twice selects the two bytes; the keyboard's own selection is what Copy takes.
    wxUIActionSimulator keys;
    keys.Char(WXK_LEFT, wxMOD_SHIFT);
    keys.Char(WXK_LEFT, wxMOD_SHIFT);
    YieldToUi();
    Command(HexEditorControl::CopyAsHexId);
    EXPECT_EQ(ClipboardText(), "4A 1F");
    // Copying leaves the selection in place, so a single Backspace removes both bytes.
    keys.Char(WXK_BACK);
    YieldToUi();
    EXPECT_EQ(editor->Bytes(), "");
}

// Runs each command against a table row: set the bytes, select a range, fill the clipboard, send
// the command, then compare both bytes and clipboard. Checking the clipboard in each row also
// shows that Delete and Clear All leave it alone and that pasting does not use it up.
TEST_F(HexEditorTest, PopupCommandsCopyCutPasteDeleteAndClear)
{
    // Bytes are std::string so that a row may hold a NUL, while the clipboard columns are plain
    // text without one.
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t selectFrom, selectTo;  // equal: just the caret there
        const char* clipboardBefore;
        int command;
        std::string bytesAfter;
        const char* clipboardAfter;
    };
    // Hex text is read in groups: in "4 1-4" the space ends the first group, so 4 stands alone as
    // 04, while the dash joins 1 and 4 into 14. The expected literal is split before B because B
    // is a hexadecimal digit and would otherwise be read as part of the \x14 escape. Copying with
    // nothing selected replaces "old" with empty text instead of leaving it.
    const Case cases[] = {
        {"copy as hex", "\x0a\xff\x7f", 0, 2, "", HexEditorControl::CopyAsHexId, "\x0a\xff\x7f",
         "0A FF"},
        {"copy as hex, nothing selected", "abc", 1, 1, "old", HexEditorControl::CopyAsHexId, "abc",
         ""},
        {"copy as text", "GET /", 0, 3, "", HexEditorControl::CopyAsTextId, "GET /", "GET"},
        {"cut as hex", "abcd", 1, 3, "", HexEditorControl::CutAsHexId, "ad", "62 63"},
        {"cut as text", "abcd", 1, 3, "", HexEditorControl::CutAsTextId, "ad", "bc"},
        {"paste as hex at the caret", "AB", 1, 1, "4 1-4", HexEditorControl::PasteAsHexId,
         std::string("A\x04\x14"
                     "B",
                     4),
         "4 1-4"},
        {"paste as hex over a selection", "ABCD", 1, 3, "0d0A", HexEditorControl::PasteAsHexId,
         "A\r\nD", "0d0A"},
        {"paste as text", "AD", 1, 1, "BC", HexEditorControl::PasteAsTextId, "ABCD", "BC"},
        {"delete", "ABCD", 0, 2, "x", HexEditorControl::DeleteSelectionId, "CD", "x"},
        {"clear all", "ABCD", 2, 2, "x", HexEditorControl::ClearAllId, "", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor->SetBytes(c.bytes);
        // SetBytes comes first because the offsets refer to the new bytes; selectTo is exclusive,
        // so 1 to 3 of "abcd" is "bc".
        editor->Buffer().Select(c.selectFrom, c.selectTo);
        PutOnClipboard(c.clipboardBefore);
        Command(c.command);
        EXPECT_EQ(editor->Bytes(), c.bytesAfter);
        EXPECT_EQ(ClipboardText(), c.clipboardAfter);
    }
    // None of the rows, the empty copy included, may bring up a message box.
    EXPECT_TRUE(boxes.Dialogs().empty());
}

// Copy as Text carries the bytes themselves: a NUL and bytes above 0x7F come back unchanged
// by Paste as Text, in the other editor and in the same one.
TEST_F(HexEditorTest, TextCopiedAndPastedKeepsEveryByte)
{
    // The explicit length 13 keeps the part after the NUL, where a plain literal would end at 7
    // bytes. The p after \xFF is no hexadecimal digit and so ends the escape; an a directly behind
    // it would be taken into it.
    const std::string bytes("Hello\r\n\0\xFFpabc", 13);
    // A second child of the same frame, destroyed with it. It is left out of the sizer, as it
    // receives its command directly and needs neither size nor focus.
    auto* other = new HexEditorControl(frame.get(), "onDataIn");
    editor->SetBytes(bytes);
    editor->Buffer().SelectAll();
    Command(HexEditorControl::CopyAsTextId);
    SendMenuCommand(other, HexEditorControl::PasteAsTextId);
    YieldToUi();
    EXPECT_EQ(other->Bytes(), bytes);

    // The end is exclusive: offsets 8 and 9 are cut, which leaves 11 of the 13 bytes.
    editor->Buffer().Select(8, 10);  // FF 70
    Command(HexEditorControl::CutAsTextId);
    EXPECT_EQ(editor->Bytes(), std::string("Hello\r\n\0abc", 11));
    // Offset 11 is the end of the shortened bytes, so the two cut bytes come back behind "abc" and
    // not where they were.
    editor->Buffer().Select(11, 11);
    Command(HexEditorControl::PasteAsTextId);
    EXPECT_EQ(editor->Bytes(), std::string("Hello\r\n\0abc\xFFp", 13));
    EXPECT_TRUE(boxes.Dialogs().empty());
}

// Covers the two failure messages: one for a search that has already found something, the other
// for a search that finds nothing from its start.
TEST_F(HexEditorTest, FindSelectsEachHitThenSaysNoFurtherOccurrences)
{
    editor->SetBytes("USER x\r\nuser y\r\n");
    // The second argument is match case; with false, "user" finds "USER" at offset 0. The next hit
    // is at 8, since "USER x" and its line end take up eight bytes.
    editor->FindNext("user", false);
    EXPECT_EQ(editor->Buffer().SelectedBytes(), "USER");
    editor->FindNext("user", false);
    EXPECT_EQ(editor->Buffer().SelectionStart(), 8u);
    EXPECT_TRUE(boxes.Dialogs().empty());
    editor->FindNext("user", false);
    EXPECT_EQ(boxes.Messages(), std::vector<wxString>{"No further occurences \"user\" Found"});

    boxes.Clear();
    // Selects "USER x", which limits the following search to these six bytes.
    editor->Buffer().Select(0, 6);
    editor->FindNext("PASS", true);  // after a failure: afresh, within the selection
    EXPECT_EQ(boxes.Messages(), std::vector<wxString>{"\"PASS\" Not Found"});
}

// The configuration form is modal, and so is its editors' find dialog over it: the dialog gets
// the keys typed and the clicks, Return in it searches (not the form's OK), Match case
// toggles, and Cancel closes it, leaving the form open.
TEST_F(HexEditorTest, SearchOverAModalFormTakesTheKeyboardAndReturnSearches)
{
    wxDialog form(frame.get(), wxID_ANY, "Vantel Configuration");
    auto* formEditor = new HexEditorControl(&form, "onDataIn");
    auto* ok = new wxButton(&form, wxID_OK, "OK");
    ok->SetDefault();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(formEditor, 1, wxEXPAND);
    sizer->Add(ok);
    form.SetSizer(sizer);
    form.SetSize(600, 300);
    formEditor->SetBytes("abcABC");

    bool boxShown = false;
    // Returning wxID_NONE lets a dialog run its own modal loop, which this test needs for the form
    // and the find dialog. Answering the message box keeps an unexpected "not found" from blocking
    // the test, and boxShown makes it fail at the end.
    boxes.SetResponder([&boxShown](wxDialog& dialog) -> int {
        // The form and the find dialog run for real; a message box ("not found") is answered.
        if (dynamic_cast<suite::MessageWindow*>(&dialog) != nullptr) {
            boxShown = true;
            return wxID_OK;
        }
        return wxID_NONE;
    });
    bool searched = false;
    bool matchCaseTicked = false;
    bool formStayedOpen = false;
    bool closedByCancel = false;
    wxString selected;
    wxTimer steps;
    // ShowModal does not return until the form is closed, so the user's steps run from this timer
    // inside the modal loop. Each tick looks at what is on screen and either waits for the next
    // one or goes a step further; the outcome is kept in the flags and checked after the form has
    // closed.
    steps.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxFindReplaceDialog* find = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* shown = dynamic_cast<wxFindReplaceDialog*>(window);
                shown && shown->IsShownOnScreen())
                find = shown;
        if (!form.IsShownOnScreen())
            return;
        if (find == nullptr) {
            // The find dialog may need more than one tick to appear, and the flag keeps later
            // ticks from asking for the search again.
            if (!searched) {
                // The pop-up menu's "Search", as the user picks it.
                searched = true;
                wxCommandEvent command(wxEVT_MENU, HexEditorControl::SearchId);
                command.SetEventObject(formEditor);
                // Queued instead of processed here, because a modal find dialog would hold this
                // handler until it closed, and the steps below are what closes it. wxQueueEvent
                // takes ownership of the clone.
                wxQueueEvent(formEditor, command.Clone());
            }
            return;
        }
        // The steps below run the event loop while they wait, so a timer still running would enter
        // this handler again in the middle of them.
        steps.Stop();
        wxTextCtrl* field = nullptr;
        wxCheckBox* matchCase = nullptr;
        for (wxWindow* child : find->GetChildren()) {
            if (auto* text = dynamic_cast<wxTextCtrl*>(child))
                field = text;
            if (auto* box = dynamic_cast<wxCheckBox*>(child); box && box->IsShown())
                matchCase = box;
        }
        if (field != nullptr && matchCase != nullptr) {
            TypeInto(field, "ABC");
            wxUIActionSimulator pointer;
            // Aims a few pixels inside the top left corner, where the box itself is, rather than
            // at the middle of a control that may be wider than its label.
            pointer.MouseMove(matchCase->GetScreenRect().GetLeftTop() + wxPoint(8, 8));
            YieldToUi();
            pointer.MouseClick();
            WaitUntil([&] { return matchCase->IsChecked(); });
            matchCaseTicked = matchCase->IsChecked();
            // The click may have moved the focus to the check box, so it is put back for Return to
            // reach the text field.
            field->SetFocus();
            YieldToUi();
            pointer.Char(WXK_RETURN);
            // The selection end is above 0 once a hit is selected, which makes it the sign that
            // the search has run.
            WaitUntil([&] { return formEditor->Buffer().SelectionEnd() > 0; });
            selected = formEditor->Buffer().SelectedBytes();
            formStayedOpen = form.IsModal() && form.IsShown();
            auto* cancel = dynamic_cast<wxButton*>(find->FindWindow(wxID_CANCEL));
            EXPECT_NE(cancel, nullptr);
            if (cancel != nullptr)
                Click(cancel);
            closedByCancel = WaitUntil([&] { return !find->IsShown(); });
        }
        // Reached even when the controls were not found, so that ShowModal returns and the checks
        // below fail instead of the test hanging. CallAfter puts the end of the modal loop off
        // until this handler has returned.
        form.CallAfter([&form] { form.EndModal(wxID_CANCEL); });
    });
    steps.Start(100);
    form.ShowModal();
    steps.Stop();

    EXPECT_TRUE(searched);
    // The match is "ABC" at offset 3; a search that ignored case would have stopped at offset 0.
    EXPECT_EQ(formEditor->Buffer().SelectionStart(), 3u);
    EXPECT_EQ(selected, "ABC");  // Match case: "abc" at 0 is passed over
    EXPECT_TRUE(matchCaseTicked);
    EXPECT_TRUE(formStayedOpen);
    EXPECT_TRUE(closedByCancel);
    EXPECT_EQ(formEditor->Bytes(), "abcABC");  // nothing typed went into the editor
    EXPECT_FALSE(boxShown);
}

TEST_F(HexEditorTest, OpenReplacesTheBytesAndSaveAsOffersTheSameFile)
{
    TemporaryFolder folder;
    folder.Write("answer.hex", std::string("\x00\x01\x02", 3));
    wxString savedName;
    wxString nextPath = wxString::FromUTF8((folder.Path() / "answer.hex").string());
    // Stands in for the user in both file dialogs. nextPath is captured by reference, so the test
    // changes the answer between the open and the save, and the offered name is read before
    // SetPath overwrites it.
    boxes.SetResponder([&](wxDialog& dialog) {
        auto* files = dynamic_cast<wxFileDialog*>(&dialog);
        if (!files)
            return wxID_OK;
        EXPECT_EQ(files->GetWildcard(), "Hex files (*.hex)|*.hex;*.HEX|All Files (*.*)|*.*");
        savedName = files->GetFilename();
        files->SetPath(nextPath);
        return wxID_OK;
    });

    editor->SetBytes("old");
    Command(HexEditorControl::OpenFileId);
    EXPECT_EQ(editor->Bytes(), std::string("\x00\x01\x02", 3));

    // Offset 3 is behind the last loaded byte, so 03 is appended and the saved copy differs from
    // the opened file.
    editor->Buffer().MoveCaret(3);
    editor->Buffer().Insert("\x03");
    nextPath = wxString::FromUTF8((folder.Path() / "copy").string());
    Command(HexEditorControl::SaveFileAsId);
    EXPECT_EQ(savedName, "answer.hex") << "the opened file's name is offered";
    EXPECT_EQ(folder.Read("copy.hex"), std::string("\x00\x01\x02\x03", 4))
        << "the extension is added";
    // Saving under another name must leave the opened file as it was.
    EXPECT_EQ(folder.Read("answer.hex"), std::string("\x00\x01\x02", 3));
    EXPECT_TRUE(boxes.Messages().size() == 2u) << "two file dialogs, no error";
}

// Follows the remembered file through three states: none, the one opened, and the one chosen in
// Save As. A plain save writes to that file without a dialog.
TEST_F(HexEditorTest, SaveFileWritesToTheFileLastOpenedOrSaved)
{
    TemporaryFolder folder;
    folder.Write("answer.hex", "old");
    wxString nextPath = wxString::FromUTF8((folder.Path() / "answer.hex").string());
    boxes.SetResponder([&](wxDialog& dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(&dialog))
            files->SetPath(nextPath);
        return wxID_OK;
    });

    editor->SetBytes("unsaved");
    Command(HexEditorControl::SaveFileId);
    EXPECT_TRUE(boxes.Dialogs().empty()) << "no file yet: Save File is greyed and does nothing";

    Command(HexEditorControl::OpenFileId);
    editor->Buffer().MoveCaret(3);
    editor->Buffer().Insert("!");
    // Drops the record of the open dialog, so the check below covers the save alone.
    boxes.Clear();
    Command(HexEditorControl::SaveFileId);
    EXPECT_TRUE(boxes.Dialogs().empty()) << "no dialog: the opened file is replaced";
    EXPECT_EQ(folder.Read("answer.hex"), "old!");

    nextPath = wxString::FromUTF8((folder.Path() / "copy.hex").string());
    Command(HexEditorControl::SaveFileAsId);
    // The caret stays behind the "!" inserted before, so this appends and gives "old!?".
    editor->Buffer().Insert("?");
    Command(HexEditorControl::SaveFileId);
    EXPECT_EQ(folder.Read("copy.hex"), "old!?") << "the file saved as is the one saved next";
    EXPECT_EQ(folder.Read("answer.hex"), "old!");
    EXPECT_EQ(editor->FileName(), nextPath);
}

// The user types "answer", but the file written is "answer.hex", so the question has to be about
// the name with the extension added.
TEST_F(HexEditorTest, SaveAsAsksBeforeReplacingTheNameWithItsExtension)
{
    TemporaryFolder folder;
    folder.Write("answer.hex", "kept");
    ::chmod((folder.Path() / "answer.hex").c_str(), 0600);
    int answer = wxID_NO;
    int fileDialogs = 0;
    boxes.SetResponder([&](wxDialog& dialog) -> int {
        if (auto* files = dynamic_cast<wxFileDialog*>(&dialog)) {
            // After No the file dialog comes up again. Cancelling this second one ends the
            // command; offering "answer" again would repeat the question without end.
            if (++fileDialogs > 1 && answer == wxID_NO)
                return wxID_CANCEL;
            files->SetPath(wxString::FromUTF8((folder.Path() / "answer").string()));
            return wxID_OK;
        }
        return answer;
    });
    editor->SetBytes("new");
    Command(HexEditorControl::SaveFileAsId);
    // The three are the file dialog, the question answered No, and the file dialog shown again and
    // cancelled.
    ASSERT_EQ(boxes.Dialogs().size(), 3u);
    EXPECT_EQ(boxes.Dialogs()[1].message,
              "\"answer.hex\" already exists. Do you want to replace it?");
    EXPECT_EQ(folder.Read("answer.hex"), "kept");

    answer = wxID_YES;
    fileDialogs = 0;
    Command(HexEditorControl::SaveFileAsId);
    EXPECT_EQ(folder.Read("answer.hex"), "new");
    struct stat status {};
    ASSERT_EQ(::stat((folder.Path() / "answer.hex").c_str(), &status), 0);
    // The mask keeps the permission bits and drops the file type, so the value can be compared
    // with the 0600 set at the start.
    EXPECT_EQ(status.st_mode & 07777, 0600u) << "a replaced file keeps its rights";
}

TEST_F(HexEditorTest, AFileThatCannotBeAPresetLeavesTheBytesAndSaysWhy)
{
    TemporaryFolder folder;
    // One byte over the limit is the smallest file that must be refused.
    folder.Write("huge.hex", std::string(MaxPresetBytes + 1, '\0'));
    const wxString huge = wxString::FromUTF8((folder.Path() / "huge.hex").string());
    boxes.SetResponder([&](wxDialog& dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(&dialog))
            files->SetPath(huge);
        return wxID_OK;
    });
    editor->SetBytes("kept");
    Command(HexEditorControl::OpenFileId);
    EXPECT_EQ(editor->Bytes(), "kept");
    ASSERT_EQ(boxes.Dialogs().size(), 2u);
    EXPECT_EQ(boxes.Dialogs()[1].message,
              "\"" + huge + "\" is too large for a preset (at most 1048576 bytes).");
    // A failed open must not be remembered, or the next Save File would write the old bytes over
    // the refused file.
    EXPECT_EQ(editor->FileName(), "");
}

TEST_F(HexEditorTest, APasteBeyondThePresetBoundIsRefusedWhole)
{
    // Bytes the editor could save but the reader would never open again.
    editor->SetBytes(std::string(MaxPresetBytes - 1, 'x'));
    editor->Buffer().MoveCaret(0);
    PutOnClipboard("41 42");
    // 1048575 bytes plus 2 would make 1048577, one over the limit. The paste is dropped whole, not
    // cut down to the one byte that would fit.
    Command(HexEditorControl::PasteAsHexId);
    EXPECT_EQ(editor->Bytes().size(), MaxPresetBytes - 1);
    EXPECT_EQ(boxes.Messages(),
              std::vector<wxString>{
                  "A preset holds at most 1048576 bytes; the clipboard's 2 bytes do not fit."});

    editor->Buffer().Select(0, 1);  // over a selection it fits
    // The selected byte is replaced, so 1048575 - 1 + 2 comes to exactly the limit, which is
    // allowed.
    Command(HexEditorControl::PasteAsHexId);
    EXPECT_EQ(editor->Bytes().size(), MaxPresetBytes);
    EXPECT_EQ(editor->Bytes().substr(0, 3), "ABx");
}

TEST_F(HexEditorTest, AClickPutsTheCaretOnTheByteUnderThePointer)
{
    // Twenty bytes at sixteen a row give a second row of four, with byte 18 at 16 + 2.
    editor->SetBytes("0123456789ABCDEF0123");
    // The hex column starts ten characters in, three characters a byte; the ruler takes the
    // first row. Aim at the middle of byte 18 (second data row, third byte).
    const int character = editor->GetCharWidth();
    const int row = editor->GetCharHeight() + 2;
    // Across, 4 pixels of margin, ten characters of offset column and two bytes of three
    // characters lead to byte 18, and half a character more to the middle of its first digit.
    // Down, the ruler and the first data row take two rows, and the half row reaches the middle of
    // the second data row.
    const wxPoint target(4 + (10 + 3 * 2) * character + character / 2, 2 * row + row / 2);
    wxUIActionSimulator mouse;
    mouse.MouseMove(editor->ClientToScreen(target));
    YieldToUi();
    mouse.MouseClick();
    YieldToUi();
    EXPECT_EQ(editor->Buffer().Caret(), 18u);
    // Typing shows that the click set the insertion point and gave typed keys a place to go: EE
    // lands before the "2" at offset 18.
    TypeKeys("ee");
    EXPECT_EQ(editor->Bytes(),
              "0123456789ABCDEF01\xee"
              "23");
}

}  // namespace vantel
