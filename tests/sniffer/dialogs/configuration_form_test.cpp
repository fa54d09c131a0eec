/*
 * Opens a ConfigurationForm on a prepared SnifferSettings, changes its controls by window name,
 * and checks the enable rules, the warnings and what OK stores. Data goes from the settings into
 * the controls at opening and back into the same object at OK, so a test sets it up before Open
 * and reads it after PressOk. The value checks run one after another and stop at the first bad
 * value with a single warning and the focus on its field. Enable rules matter at OK as well, since
 * the bytes of a greyed editor are dropped.
 */
#include "sniffer/gui/dialogs/configuration_form.h"
#include "sniffer/gui/dialogs/hex_editor_control.h"
#include "tests/sniffer/dialogs/form_test_support.h"
#include "tests/support/modal_dialog_recorder.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/ui_steps.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/frame.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using suite::test::TemporaryFolder;

// An empty second part means that ICMP can be used; the addresses fill the interface list in this
// order.
const HostOffer TwoInterfacesWithIcmp{{"192.168.1.20", "127.0.0.1"}, ""};
// With a reason given, the form offers only TCP and UDP and displays the reason.
const HostOffer NoIcmp{{"192.168.1.20", "127.0.0.1"},
                       "ICMP is not offered: listening for ICMP needs root."};

// One form over the frame, shown without being modal so the test can work in it; its warning
// boxes are recorded instead of shown.
class ConfigurationFormTest : public ::testing::Test {
protected:
    // Any settings a test needs must be in place before this call. When a form is already open,
    // the test releases and destroys it first, so that reset finds nothing to delete.
    void Open(const HostOffer& host = TwoInterfacesWithIcmp)
    {
        form.reset(new ConfigurationForm(frame.get(), settings, host));
        form->Show();
        YieldToUi();
    }
    void TearDown() override
    {
        // A test may have released its form already. Otherwise ownership is given up here, because
        // Destroy leaves the deletion to wx and the unique_ptr must not repeat it.
        if (form)
            form.release()->Destroy();
        // Gives wx the chance to carry out the pending deletion while the parent frame still
        // exists.
        YieldToUi();
    }

    // Controls are found by their window names, so renaming one in the form breaks these tests
    // even if its behaviour stays the same.
    wxTextCtrl* Text(const char* name) { return Named<wxTextCtrl>(form.get(), name); }
    wxCheckBox* Box(const char* name) { return Named<wxCheckBox>(form.get(), name); }
    wxRadioBox* Protocol() { return Named<wxRadioBox>(form.get(), "rgbProtocol"); }
    HexEditorControl* Hex(const char* name) { return Named<HexEditorControl>(form.get(), name); }

    // Setting a checkbox from code raises no event, so without the handmade click the form would
    // not update what is enabled. The box need not be enabled itself: the table below ticks
    // ckbConnect while UDP or ICMP greys it.
    void Check(const char* name, bool value)
    {
        Box(name)->SetValue(value);
        wxCommandEvent click(wxEVT_CHECKBOX, Box(name)->GetId());
        click.SetEventObject(Box(name));
        // The event carries the new state as well, for handlers that ask the event and not the
        // box.
        click.SetInt(value);
        Box(name)->ProcessWindowEvent(click);
    }
    // The radio box needs a handmade event for the same reason. The indexes 0, 1 and 2 are TCP,
    // UDP and ICMP; index 2 exists only if the host offers ICMP.
    void ChooseProtocol(int index)
    {
        Protocol()->SetSelection(index);
        wxCommandEvent click(wxEVT_RADIOBOX, Protocol()->GetId());
        click.SetEventObject(Protocol());
        click.SetInt(index);
        Protocol()->ProcessWindowEvent(click);
    }
    /// Presses OK; the warnings it showed.
    std::vector<wxString> PressOk()
    {
        // Without this, a second press in the same test would report the first one's warnings
        // again.
        boxes.Clear();
        PressButton(FindButton(form.get(), "OK"));
        return boxes.Messages();
    }

    FrameGuard frame{ShowTestFrame(wxSize(300, 200))};
    ModalDialogRecorder boxes;
    // The form stores accepted values here, so this object has to live as long as the form does.
    SnifferSettings settings;
    std::unique_ptr<ConfigurationForm> form;
};

}  // namespace

TEST_F(ConfigurationFormTest, OpensWithTheSettingsAndTheirEnableRules)
{
    settings.port = 8080;
    settings.bufferSize = 4096;
    settings.interfaceAddress = "127.0.0.1";
    settings.showRequests = false;
    settings.onConnectData = {"HELLO"};
    // Two bytes, the first of them zero: the explicit length keeps the string from ending there.
    settings.onDataInData = {std::string("\x00\x01", 2)};
    settings.echoData = true;
    Open();

    EXPECT_EQ(form->GetTitle(), "Vantel Configuration");
    EXPECT_EQ(Protocol()->GetCount(), 3u);
    EXPECT_EQ(Protocol()->GetSelection(), 0);
    EXPECT_EQ(Text("txtPort")->GetValue(), "8080");
    // 4096 bytes are shown as 4 kilobytes.
    EXPECT_EQ(Text("txtBufferSize")->GetValue(), "4");
    EXPECT_EQ(Named<wxChoice>(form.get(), "cbInterface")->GetStringSelection(), "127.0.0.1");
    EXPECT_FALSE(Box("ckbRequest")->GetValue());
    EXPECT_EQ(Hex("HexOnConnect")->Bytes(), "HELLO");
    EXPECT_EQ(Hex("HexOnDataIn")->Bytes(), std::string("\x00\x01", 2));
    EXPECT_FALSE(Hex("HexOnDataIn")->IsEnabled()) << "echoing disables the data-in answer";
    EXPECT_FALSE(Named<wxDirPickerCtrl>(form.get(), "captureFolder")->IsEnabled());
    // The line count can be edited only while its box is ticked, and with untouched settings the
    // box starts unticked.
    EXPECT_FALSE(Named<wxSpinCtrl>(form.get(), "txtMaxLines")->IsEnabled());
    EXPECT_FALSE(Box("chkKeepLines")->GetValue()) << "the whole log is kept unless asked";
    EXPECT_TRUE(Named<wxDirPickerCtrl>(form.get(), "captureFolder")->GetPath().EndsWith("/"))
        << "an empty capture folder shows the program's folder";
}

TEST_F(ConfigurationFormTest, EnableRulesFollowTheProtocolAndTheBoxes)
{
    Open();
    // A row holds four inputs, then the five enabled states that should follow from them.
    struct Case {
        int protocol;
        bool connect, echo, save;
        bool port, tcpBoxes, onConnect, onDataIn, folder;
    };
    // The on-connect editor follows ckbConnect under every protocol, even where that box is
    // greyed: row three is UDP with connect on, so the editor is enabled. The data-in editor is
    // enabled when echo is off, the folder when saving is on, the port for TCP and UDP, and the
    // TCP boxes for TCP alone.
    const Case cases[] = {
        {0, true, false, false, true, true, true, true, false},
        {0, false, true, true, true, true, false, false, true},
        {1, true, false, false, true, false, true, true, false},
        {1, false, false, true, true, false, false, true, true},
        {2, true, true, false, false, false, true, false, false},
        {2, false, false, false, false, false, false, true, false},
    };
    // The form is not reopened between rows, so every input is set again each time.
    for (const Case& c : cases) {
        ChooseProtocol(c.protocol);
        Check("ckbConnect", c.connect);
        Check("chkEcho", c.echo);
        Check("chkSaveCaptures", c.save);
        SCOPED_TRACE(::testing::Message() << "protocol " << c.protocol << " connect " << c.connect
                                          << " echo " << c.echo << " save " << c.save);
        EXPECT_EQ(Text("txtPort")->IsEnabled(), c.port);
        EXPECT_EQ(Box("ckbRequest")->IsEnabled(), c.tcpBoxes);
        EXPECT_EQ(Box("ckbConnect")->IsEnabled(), c.tcpBoxes);
        EXPECT_EQ(Box("ckbDisconnect")->IsEnabled(), c.tcpBoxes);
        // Unlike the other three boxes, this one does not depend on the protocol.
        EXPECT_TRUE(Box("ckbError")->IsEnabled());
        EXPECT_EQ(Hex("HexOnConnect")->IsEnabled(), c.onConnect);
        EXPECT_EQ(Hex("HexOnDataIn")->IsEnabled(), c.onDataIn);
        EXPECT_EQ(Named<wxDirPickerCtrl>(form.get(), "captureFolder")->IsEnabled(), c.folder);
    }
}

TEST_F(ConfigurationFormTest, EachRefusedValueWarnsAndFocusesItsField)
{
    TemporaryFolder folder;
    struct Case {
        const char* port;
        const char* buffer;
        const char* captureFolder;  // null: captures not saved
        const char* warning;
        const char* focus;
    };
    // One value per row is bad. An empty field is refused just like a number out of range, and 64
    // gets a warning of its own because it is too large, where 0 is simply invalid.
    const Case cases[] = {
        {"65536", "16", nullptr, "Invalid port number.", "txtPort"},
        {"", "16", nullptr, "Invalid port number.", "txtPort"},
        {"80", "16", "/no/such/folder", "Invalid directory.", "captureFolder"},
        {"80", "0", nullptr, "Invalid buffer size.", "txtBufferSize"},
        {"80", "", nullptr, "Invalid buffer size.", "txtBufferSize"},
        {"80", "64", nullptr, "Maximum buffer size is 63kb.", "txtBufferSize"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        // Values that passed before a refusal remain stored, so they are cleared lest one row
        // affect the next.
        settings = SnifferSettings{};
        Open();
        Text("txtPort")->ChangeValue(c.port);
        Text("txtBufferSize")->ChangeValue(c.buffer);
        if (c.captureFolder) {
            Check("chkSaveCaptures", true);
            Named<wxDirPickerCtrl>(form.get(), "captureFolder")
                ->GetTextCtrl()
                ->ChangeValue(c.captureFolder);
        }
        // Comparing the whole list also proves that no second box followed the first.
        EXPECT_EQ(PressOk(), std::vector<wxString>{c.warning});
        EXPECT_NE(form->GetReturnCode(), wxID_OK) << "the form stays open";
        wxWindow* focus = wxWindow::FindFocus();
        wxWindow* expected = wxWindow::FindWindowByName(c.focus, form.get());
        // The picker's name belongs to its outer window, but the focus goes to the text field
        // inside it; for the other controls the cast gives null and they are compared directly.
        if (auto* picker = dynamic_cast<wxDirPickerCtrl*>(expected))
            expected = picker->GetTextCtrl();
        EXPECT_EQ(focus, expected) << c.focus;
        form.release()->Destroy();
        YieldToUi();
    }
}

TEST_F(ConfigurationFormTest, TooLargeABufferBecomes63AndTheSecondOkAcceptsIt)
{
    Open();
    Text("txtBufferSize")->ChangeValue("64");
    EXPECT_EQ(PressOk(), std::vector<wxString>{"Maximum buffer size is 63kb."});
    // The field was corrected along with the warning, so the unchanged form is acceptable at the
    // next press.
    EXPECT_EQ(Text("txtBufferSize")->GetValue(), "63");
    EXPECT_TRUE(PressOk().empty());
    EXPECT_EQ(form->GetReturnCode(), wxID_OK);
    // The setting is in bytes: 63 * 1024 = 64512.
    EXPECT_EQ(settings.bufferSize, 64512);
}

TEST_F(ConfigurationFormTest, WithoutAChosenInterfaceOkSaysInvalidInterface)
{
    // The address of the settings is gone from the host: nothing is chosen.
    settings.interfaceAddress = "10.99.99.99";
    // The saved address matches no entry, so the list opens without a selection.
    Open();
    Text("txtPort")->ChangeValue("81");
    EXPECT_EQ(PressOk(), std::vector<wxString>{"Invalid Interface."});
    EXPECT_EQ(wxWindow::FindFocus(), wxWindow::FindWindowByName("cbInterface", form.get()));
    // Port 81 passed its check and was stored before the interface was refused; the old address is
    // left alone.
    EXPECT_EQ(settings.port, 81) << "values checked before stay stored";
    EXPECT_EQ(settings.interfaceAddress, "10.99.99.99");

    // No network at all: the list is empty and OK keeps refusing.
    form.release()->Destroy();
    // The list has no entry beyond the host's addresses, so without a network there is nothing
    // that could be chosen.
    Open(HostOffer{{}, ""});
    EXPECT_EQ(PressOk(), std::vector<wxString>{"Invalid Interface."});
}

TEST_F(ConfigurationFormTest, IcmpSkipsThePortCheckAndPort0IsAccepted)
{
    Open();
    ChooseProtocol(2);
    Text("txtPort")->ChangeValue("not a port");
    // For ICMP the port text is not checked, so even words in the field do not stop OK, and they
    // leave the stored port at 80.
    EXPECT_TRUE(PressOk().empty());
    EXPECT_EQ(settings.protocol, SnifferProtocol::ICMP);
    EXPECT_EQ(settings.port, 80);

    settings = SnifferSettings{};
    form.release()->Destroy();
    Open();
    // The blanks do not get in the way of the number, and 0 counts as a port.
    Text("txtPort")->ChangeValue(" 0 ");
    EXPECT_TRUE(PressOk().empty());
    EXPECT_EQ(settings.port, 0);
}

TEST_F(ConfigurationFormTest, OkStoresEveryFieldAndReopeningShowsTheSameBytes)
{
    TemporaryFolder captures;
    Open();
    ChooseProtocol(1);
    Text("txtPort")->ChangeValue("514");
    Check("chkSaveCaptures", true);
    Named<wxDirPickerCtrl>(form.get(), "captureFolder")
        ->GetTextCtrl()
        ->ChangeValue(captures.Text());
    // The list starts directly with the host's addresses, so index 1 is 127.0.0.1.
    Named<wxChoice>(form.get(), "cbInterface")->SetSelection(1);
    Text("txtBufferSize")->ChangeValue("8");
    Check("ckbError", false);
    // The editor is enabled under UDP too, so these bytes are stored; the line ending has to come
    // back unchanged.
    Hex("HexOnConnect")->SetBytes("hi\r\n");
    Hex("HexOnDataIn")->SetBytes(std::string("\x00\xff", 2));
    Check("chkKeepLines", true);
    Named<wxSpinCtrl>(form.get(), "txtMaxLines")->SetValue(5000);
    EXPECT_TRUE(PressOk().empty());

    EXPECT_EQ(settings.protocol, SnifferProtocol::UDP);
    EXPECT_EQ(settings.port, 514);
    EXPECT_TRUE(settings.saveCaptures);
    EXPECT_EQ(settings.captureFolder, captures.Text() + "/") << "the separator is appended";
    EXPECT_EQ(settings.interfaceAddress, "127.0.0.1");
    // 8 * 1024 = 8192.
    EXPECT_EQ(settings.bufferSize, 8192);
    EXPECT_FALSE(settings.showErrors);
    EXPECT_EQ(settings.onConnectData, std::vector<std::string>{"hi\r\n"});
    EXPECT_EQ(settings.onDataInData, std::vector<std::string>{std::string("\x00\xff", 2)});
    EXPECT_EQ(settings.maxLogLines, 5000u);

    // Keeps the first result apart, since the OK after reopening writes over settings.
    const SnifferSettings accepted = settings;
    form.release()->Destroy();
    Open();
    EXPECT_EQ(Hex("HexOnConnect")->Bytes(), "hi\r\n");
    EXPECT_EQ(Named<wxDirPickerCtrl>(form.get(), "captureFolder")->GetPath(),
              captures.Text() + "/");
    // Opening and accepting without an edit must be a round trip: nothing is lost and the folder
    // gains no further separator.
    EXPECT_TRUE(PressOk().empty());
    EXPECT_EQ(settings.onConnectData, accepted.onConnectData);
    EXPECT_EQ(settings.onDataInData, accepted.onDataInData);
    EXPECT_EQ(settings.captureFolder, accepted.captureFolder) << "no second separator";
    EXPECT_EQ(settings.maxLogLines, 5000u);
}

TEST_F(ConfigurationFormTest, PresetsOfDisabledEditorsAreDiscardedAtOk)
{
    settings.onConnectData = {"on connect"};
    settings.onDataInData = {"on data"};
    Open();
    // Each of these two clicks greys one editor, the on-connect one and the data-in one; their
    // presets were loaded at opening but are not written back.
    Check("ckbConnect", false);
    Check("chkEcho", true);
    EXPECT_TRUE(PressOk().empty());
    EXPECT_TRUE(settings.onConnectData.empty());
    EXPECT_TRUE(settings.onDataInData.empty());
    EXPECT_TRUE(settings.echoData);
}

TEST_F(ConfigurationFormTest, WithoutRawIcmpTheFormSaysWhyAndFallsBackToTcp)
{
    settings.protocol = SnifferProtocol::ICMP;
    // ICMP was saved earlier but this host refuses it, so the form selects the first protocol, and
    // the OK below makes that choice permanent in the settings.
    Open(NoIcmp);
    EXPECT_EQ(Protocol()->GetCount(), 2u);
    EXPECT_EQ(Protocol()->GetSelection(), 0);
    wxString shown = Named<wxStaticText>(form.get(), "icmpRefusal")->GetLabel();
    // Line breaks in the label depend on its layout, so they are turned into blanks before the
    // text is compared.
    shown.Replace("\n", " ");
    EXPECT_EQ(shown, "ICMP is not offered: listening for ICMP needs root.");
    EXPECT_TRUE(PressOk().empty());
    EXPECT_EQ(settings.protocol, SnifferProtocol::TCP);
}

TEST_F(ConfigurationFormTest, ThePortAndBufferEditsTakeOnlyDigitsFromTheKeyboard)
{
    Open();
    for (const char* name : {"txtPort", "txtBufferSize"}) {
        wxTextCtrl* edit = Text(name);
        // The field opens with a value from the settings, which would otherwise mix with the typed
        // digits.
        edit->Clear();
        edit->SetFocus();
        // Keys go to the focused window, so the focus has to settle before typing starts.
        YieldToUi();
        wxUIActionSimulator keyboard;
        keyboard.Text("4x-2 ");
        // Lets the typed keys reach the field. "4" and "2" pass, while "x", "-" and the blank are
        // swallowed, so no minus sign can be typed.
        YieldToUi();
        EXPECT_EQ(edit->GetValue(), "42") << name;
    }
}
