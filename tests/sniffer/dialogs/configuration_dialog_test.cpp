/*
 * Works the configuration dialog as a user would: a test fills a SnifferSettings, opens the dialog
 * on it, changes controls found by window name, presses OK and looks at the recorded warnings, the
 * focus and the settings. That settings object is the shared state, read at opening and written at
 * OK, so a test prepares it before Open and reads the outcome after PressOk. A refused OK gives
 * one warning and leaves the dialog open for another try. To reopen, a test destroys the old
 * dialog first and then calls Open again.
 */
#include "sniffer/gui/dialogs/configuration_dialog.h"
#include "sniffer/gui/dialogs/hex_editor_control.h"
#include "tests/sniffer/dialogs/dialog_test_steps.h"
#include "tests/support/modal_dialog_recorder.h"
#include "tests/support/scoped_environment.h"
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

#include <filesystem>
#include <memory>

namespace vantel {

namespace {

using suite::test::TemporaryFolder;

// The first part lists the addresses the host offers and the second is the reason ICMP is refused;
// an empty reason offers all three protocols.
const HostOffer TwoInterfacesWithIcmp{{"192.168.1.20", "127.0.0.1"}, ""};
// A non-empty reason leaves two protocols in the box and is itself shown in the dialog.
const HostOffer NoIcmp{{"192.168.1.20", "127.0.0.1"},
                       "ICMP is not offered: listening for ICMP needs root."};

// One dialog over the frame, shown without being modal so the test can work in it; its warning
// boxes are recorded instead of shown.
class ConfigurationDialogTest : public ::testing::Test {
protected:
    // The settings are used as they stand at the call. A test that reopens has to release and
    // Destroy the earlier dialog first, since reset would otherwise delete the window directly
    // instead of leaving that to wx.
    void Open(const HostOffer& host = TwoInterfacesWithIcmp)
    {
        dialog.reset(new ConfigurationDialog(frame.get(), settings, host));
        dialog->Show();
        YieldToUi();
    }
    void TearDown() override
    {
        // Destroy makes wx delete the window, so the unique_ptr must give up ownership first or
        // the dialog would be deleted twice.
        if (dialog)
            dialog.release()->Destroy();
        // wx deletes a destroyed top-level window only later, from its event loop, so the queue
        // gets a turn before the frame goes away.
        YieldToUi();
    }

    // These helpers look the control up anew at each call, so they also work after a reopening,
    // when a pointer kept from the old dialog would dangle.
    wxTextCtrl* Text(const char* name) { return Named<wxTextCtrl>(dialog.get(), name); }
    wxCheckBox* Box(const char* name) { return Named<wxCheckBox>(dialog.get(), name); }
    wxRadioBox* Protocol() { return Named<wxRadioBox>(dialog.get(), "protocol"); }
    HexEditorControl* Hex(const char* name) { return Named<HexEditorControl>(dialog.get(), name); }

    // SetValue changes the tick without sending an event, so the click is built by hand to make
    // the enable rules run. It reaches a greyed box too, which the rule table needs: its fifth row
    // ticks showConnects under ICMP.
    void Check(const char* name, bool value)
    {
        Box(name)->SetValue(value);
        wxCommandEvent click(wxEVT_CHECKBOX, Box(name)->GetId());
        click.SetEventObject(Box(name));
        click.SetInt(value);
        Box(name)->ProcessWindowEvent(click);
    }
    // SetSelection sends no event either, hence the handmade click. Index 0 is TCP, 1 is UDP and 2
    // is ICMP, the last one present only when the host offers it.
    void ChooseProtocol(int index)
    {
        Protocol()->SetSelection(index);
        wxCommandEvent click(wxEVT_RADIOBOX, Protocol()->GetId());
        click.SetEventObject(Protocol());
        click.SetInt(index);
        // The handlers run before this call returns, so a test can check the enabled states right
        // after it.
        Protocol()->ProcessWindowEvent(click);
    }
    /// Presses OK; the warnings it showed.
    std::vector<wxString> PressOk()
    {
        // Earlier warnings are dropped, so the result belongs to this press alone and an empty one
        // means that nothing was refused.
        boxes.Clear();
        PressButton(FindButton(dialog.get(), "OK"));
        return boxes.Messages();
    }

    // An empty capture folder shows the user's default one, made when missing: here, not in
    // the home folder of whoever runs the tests.
    TemporaryFolder userData;
    // Built from userData, so it has to stay declared after it.
    suite::test::ScopedEnvironment dataHome{"XDG_DATA_HOME", userData.Text()};
    FrameGuard frame{ShowTestFrame(wxSize(300, 200))};
    ModalDialogRecorder boxes;
    // OK writes into this very object, which is how the tests see what was accepted; it must
    // therefore outlive the dialog.
    SnifferSettings settings;
    std::unique_ptr<ConfigurationDialog> dialog;
};

}  // namespace

TEST_F(ConfigurationDialogTest, OpensWithTheSettingsAndTheirEnableRules)
{
    settings.port = 8080;
    settings.bufferSize = 4096;
    settings.interfaceAddress = "127.0.0.1";
    settings.showRequests = false;
    settings.onConnectData = {"HELLO"};
    // The length is given because a string made from the literal alone would end at its first zero
    // byte.
    settings.onDataInData = {std::string("\x00\x01", 2)};
    settings.echoData = true;
    Open();

    EXPECT_EQ(dialog->GetTitle(), "Vantel Configuration");
    EXPECT_EQ(Protocol()->GetCount(), 3u);
    EXPECT_EQ(Protocol()->GetSelection(), 0);
    EXPECT_EQ(Text("port")->GetValue(), "8080");
    // The field counts in kilobytes: 4096 / 1024 = 4.
    EXPECT_EQ(Text("bufferSize")->GetValue(), "4");
    EXPECT_EQ(Named<wxChoice>(dialog.get(), "interface")->GetStringSelection(), "127.0.0.1");
    EXPECT_FALSE(Box("showRequests")->GetValue());
    EXPECT_EQ(Hex("onConnect")->Bytes(), "HELLO");
    EXPECT_EQ(Hex("onDataIn")->Bytes(), std::string("\x00\x01", 2));
    EXPECT_FALSE(Hex("onDataIn")->IsEnabled()) << "echoing disables the data-in answer";
    EXPECT_FALSE(Named<wxDirPickerCtrl>(dialog.get(), "captureFolder")->IsEnabled());
    EXPECT_TRUE(Box("keepLines")->GetValue()) << "the log is kept to a budget unless asked";
    EXPECT_TRUE(Named<wxSpinCtrl>(dialog.get(), "maxLines")->IsEnabled());
    EXPECT_EQ(Named<wxSpinCtrl>(dialog.get(), "maxLines")->GetValue(), 1'000'000);
    EXPECT_EQ(Named<wxDirPickerCtrl>(dialog.get(), "captureFolder")->GetPath(),
              userData.Text() + "/vantel/captures/")
        << "an empty capture folder shows the user's capture folder, never the program's";
    // Saving is off and OK was not pressed, so opening the dialog is enough to make the folder.
    EXPECT_TRUE(std::filesystem::is_directory(userData / "vantel" / "captures"));
}

TEST_F(ConfigurationDialogTest, EnableRulesFollowTheProtocolAndTheBoxes)
{
    Open();
    // The first four members are what a row sets, the last five the enabled states it expects.
    struct Case {
        int protocol;
        bool connect, echo, save;
        bool port, tcpBoxes, onConnect, onDataIn, folder;
    };
    // The port is greyed only for ICMP and the three TCP boxes are enabled only for TCP. The
    // data-in editor is the opposite of echo, the folder follows save, and the on-connect editor
    // follows showConnects except under UDP, where it stays greyed. So row two, TCP with connect
    // off and echo and save on, greys both editors and enables the folder.
    const Case cases[] = {
        {0, true, false, false, true, true, true, true, false},
        {0, false, true, true, true, true, false, false, true},
        {1, true, false, false, true, false, false, true, false},  // UDP has no connection
        {1, false, false, true, true, false, false, true, true},
        {2, true, true, false, false, false, true, false, false},
        {2, false, false, false, false, false, false, true, false},
    };
    // All rows share one dialog, so each round sets all four inputs and none depends on the row
    // before.
    for (const Case& c : cases) {
        ChooseProtocol(c.protocol);
        Check("showConnects", c.connect);
        Check("echo", c.echo);
        Check("saveCaptures", c.save);
        SCOPED_TRACE(::testing::Message() << "protocol " << c.protocol << " connect " << c.connect
                                          << " echo " << c.echo << " save " << c.save);
        EXPECT_EQ(Text("port")->IsEnabled(), c.port);
        EXPECT_EQ(Box("showRequests")->IsEnabled(), c.tcpBoxes);
        EXPECT_EQ(Box("showConnects")->IsEnabled(), c.tcpBoxes);
        EXPECT_EQ(Box("showDisconnects")->IsEnabled(), c.tcpBoxes);
        EXPECT_TRUE(Box("showErrors")->IsEnabled());
        EXPECT_EQ(Hex("onConnect")->IsEnabled(), c.onConnect);
        EXPECT_EQ(Hex("onDataIn")->IsEnabled(), c.onDataIn);
        EXPECT_EQ(Named<wxDirPickerCtrl>(dialog.get(), "captureFolder")->IsEnabled(), c.folder);
    }
}

TEST_F(ConfigurationDialogTest, EachRefusedValueWarnsAndFocusesItsField)
{
    TemporaryFolder folder;
    struct Case {
        const char* port;
        const char* buffer;
        const char* captureFolder;  // null: captures not saved
        const char* warning;
        const char* focus;
    };
    // Each row spoils one value and keeps the others valid, so exactly one warning is due. 65536
    // is one above the highest port, and 64 is one above the buffer limit.
    const Case cases[] = {
        {"65536", "16", nullptr, "Invalid port number.", "port"},
        {"", "16", nullptr, "Invalid port number.", "port"},
        {"80", "16", "/no/such/folder", "Invalid directory.", "captureFolder"},
        {"80", "0", nullptr, "Invalid buffer size.", "bufferSize"},
        {"80", "", nullptr, "Invalid buffer size.", "bufferSize"},
        {"80", "64", nullptr, "Maximum buffer size is 63kb.", "bufferSize"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        // A refused OK can already have stored the values checked before the bad one, so each
        // round starts from fresh settings.
        settings = SnifferSettings{};
        Open();
        Text("port")->ChangeValue(c.port);
        Text("bufferSize")->ChangeValue(c.buffer);
        if (c.captureFolder) {
            Check("saveCaptures", true);
            Named<wxDirPickerCtrl>(dialog.get(), "captureFolder")
                ->GetTextCtrl()
                ->ChangeValue(c.captureFolder);
        }
        EXPECT_EQ(PressOk(), std::vector<wxString>{c.warning});
        EXPECT_NE(dialog->GetReturnCode(), wxID_OK) << "the dialog stays open";
        wxWindow* focus = wxWindow::FindFocus();
        wxWindow* expected = wxWindow::FindWindowByName(c.focus, dialog.get());
        // A directory picker is a composite control whose text part takes the focus, so the
        // comparison is made with that child.
        if (auto* picker = dynamic_cast<wxDirPickerCtrl*>(expected))
            expected = picker->GetTextCtrl();
        EXPECT_EQ(focus, expected) << c.focus;
        dialog.release()->Destroy();
        YieldToUi();
    }
}

TEST_F(ConfigurationDialogTest, TooLargeABufferBecomes63AndTheSecondOkAcceptsIt)
{
    Open();
    Text("bufferSize")->ChangeValue("64");
    EXPECT_EQ(PressOk(), std::vector<wxString>{"Maximum buffer size is 63kb."});
    // The refusal itself writes the limit into the field, so a second OK passes without any edit.
    EXPECT_EQ(Text("bufferSize")->GetValue(), "63");
    EXPECT_TRUE(PressOk().empty());
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    // 63 * 1024 = 64512.
    EXPECT_EQ(settings.bufferSize, 64512);
}

TEST_F(ConfigurationDialogTest, WithoutAChosenInterfaceOkSaysInvalidInterface)
{
    // The address of the settings is gone from the host: nothing is chosen.
    settings.interfaceAddress = "10.99.99.99";
    // An address missing from the list leaves nothing selected; it does not fall back to "All
    // interfaces", which stands for an empty address.
    Open();
    Text("port")->ChangeValue("81");
    EXPECT_EQ(PressOk(), std::vector<wxString>{"Invalid Interface."});
    EXPECT_EQ(wxWindow::FindFocus(), wxWindow::FindWindowByName("interface", dialog.get()));
    // The port is checked and stored before the interface is looked at, so a refused OK is not all
    // or nothing: 81 is kept while the address stays as it was.
    EXPECT_EQ(settings.port, 81) << "values checked before stay stored";
    EXPECT_EQ(settings.interfaceAddress, "10.99.99.99");
}

TEST_F(ConfigurationDialogTest, AllInterfacesComesFirstAndIsChosenWhenNoneWas)
{
    // The first opening and OK keep every interface listening, loopback and IPv6 included.
    Open(HostOffer{{"192.168.1.20", "2001:db8::20", "127.0.0.1", "::1"}, ""});
    auto* interfaces = Named<wxChoice>(dialog.get(), "interface");
    // Four addresses and the leading entry make five, which puts "::1" at index 4. The assertion
    // ends the test here if that entry is missing, as it is selected by index below.
    ASSERT_EQ(interfaces->GetCount(), 5u);
    EXPECT_EQ(interfaces->GetString(0), "All interfaces");
    EXPECT_EQ(interfaces->GetSelection(), 0);
    EXPECT_TRUE(PressOk().empty());
    EXPECT_EQ(settings.interfaceAddress, "") << "every interface is the empty setting";

    // An IPv6 address is chosen and stored like any other; reopening shows it chosen.
    interfaces->SetSelection(4);
    // OK does not destroy the dialog, so the same object and its choice control can be used for a
    // second press.
    EXPECT_TRUE(PressOk().empty());
    EXPECT_EQ(settings.interfaceAddress, "::1");
    dialog.release()->Destroy();
    Open(HostOffer{{"192.168.1.20", "2001:db8::20", "127.0.0.1", "::1"}, ""});
    EXPECT_EQ(Named<wxChoice>(dialog.get(), "interface")->GetStringSelection(), "::1");

    // Without any network the entry is still there.
    settings.interfaceAddress.clear();
    dialog.release()->Destroy();
    Open(HostOffer{{}, ""});
    // The one entry left is selected, so OK still has an interface to accept.
    EXPECT_TRUE(PressOk().empty());
    EXPECT_EQ(settings.interfaceAddress, "");
}

TEST_F(ConfigurationDialogTest, IcmpSkipsThePortCheckAndPort0IsAccepted)
{
    Open();
    ChooseProtocol(2);
    // ChangeValue goes past the keyboard filter, so the field can hold text that typing could not
    // enter.
    Text("port")->ChangeValue("not a port");
    EXPECT_TRUE(PressOk().empty());
    EXPECT_EQ(settings.protocol, SnifferProtocol::ICMP);
    EXPECT_EQ(settings.port, 80);

    settings = SnifferSettings{};
    dialog.release()->Destroy();
    Open();
    // Blanks around the number are tolerated, and 0 is a valid port.
    Text("port")->ChangeValue(" 0 ");
    EXPECT_TRUE(PressOk().empty());
    EXPECT_EQ(settings.port, 0);
}

TEST_F(ConfigurationDialogTest, OkStoresEveryFieldAndReopeningShowsTheSameBytes)
{
    TemporaryFolder captures;
    Open();
    ChooseProtocol(1);
    Text("port")->ChangeValue("514");
    Check("saveCaptures", true);
    Named<wxDirPickerCtrl>(dialog.get(), "captureFolder")
        ->GetTextCtrl()
        ->ChangeValue(captures.Text());
    Named<wxChoice>(dialog.get(), "interface")->SetSelection(2);
    Text("bufferSize")->ChangeValue("8");
    Check("showErrors", false);
    Hex("onConnect")->SetBytes("hi\r\n");
    Hex("onDataIn")->SetBytes(std::string("\x00\xff", 2));
    Check("keepLines", true);
    Named<wxSpinCtrl>(dialog.get(), "maxLines")->SetValue(5000);
    EXPECT_TRUE(PressOk().empty());

    EXPECT_EQ(settings.protocol, SnifferProtocol::UDP);
    EXPECT_EQ(settings.port, 514);
    EXPECT_TRUE(settings.saveCaptures);
    EXPECT_EQ(settings.captureFolder, captures.Text() + "/") << "the separator is appended";
    EXPECT_EQ(settings.interfaceAddress, "127.0.0.1");
    EXPECT_EQ(settings.bufferSize, 8192);
    EXPECT_FALSE(settings.showErrors);
    EXPECT_TRUE(settings.onConnectData.empty())
        << "UDP has no connection: the greyed on-connect editor's bytes are not kept";
    EXPECT_EQ(settings.onDataInData, std::vector<std::string>{std::string("\x00\xff", 2)});
    EXPECT_EQ(settings.maxLogLines, 5000u);

    // A copy is needed because the next OK writes to settings again, and comparing that object
    // with itself would prove nothing.
    const SnifferSettings accepted = settings;
    dialog.release()->Destroy();
    Open();
    EXPECT_EQ(Hex("onConnect")->Bytes(), "");
    EXPECT_EQ(Hex("onDataIn")->Bytes(), std::string("\x00\xff", 2));
    EXPECT_EQ(Named<wxDirPickerCtrl>(dialog.get(), "captureFolder")->GetPath(),
              captures.Text() + "/");
    // An OK without edits must leave the settings as they were; the folder now ends in a separator
    // already.
    EXPECT_TRUE(PressOk().empty());
    EXPECT_EQ(settings.onConnectData, accepted.onConnectData);
    EXPECT_EQ(settings.onDataInData, accepted.onDataInData);
    EXPECT_EQ(settings.captureFolder, accepted.captureFolder) << "no second separator";
    EXPECT_EQ(settings.maxLogLines, 5000u);

    // The budget can be switched off: the whole log is kept.
    dialog.release()->Destroy();
    Open();
    Check("keepLines", false);
    EXPECT_TRUE(PressOk().empty());
    // Zero stands for no limit.
    EXPECT_EQ(settings.maxLogLines, 0u);
}

TEST_F(ConfigurationDialogTest, PresetsOfDisabledEditorsAreDiscardedAtOk)
{
    settings.onConnectData = {"on connect"};
    settings.onDataInData = {"on data"};
    Open();
    // Unticking showConnects greys the on-connect editor and ticking echo greys the data-in
    // editor. OK keeps the bytes of enabled editors only, so both presets end up empty.
    Check("showConnects", false);
    Check("echo", true);
    EXPECT_TRUE(PressOk().empty());
    EXPECT_TRUE(settings.onConnectData.empty());
    EXPECT_TRUE(settings.onDataInData.empty());
    EXPECT_TRUE(settings.echoData);
}

TEST_F(ConfigurationDialogTest, WithoutRawIcmpTheDialogSaysWhyAndFallsBackToTcp)
{
    settings.protocol = SnifferProtocol::ICMP;
    // The stored protocol is not on offer here, so the first entry is selected and OK then
    // replaces ICMP by TCP in the settings.
    Open(NoIcmp);
    EXPECT_EQ(Protocol()->GetCount(), 2u);
    EXPECT_EQ(Protocol()->GetSelection(), 0);
    wxString shown = Named<wxStaticText>(dialog.get(), "icmpRefusal")->GetLabel();
    // The label may be broken into lines, so they are joined again and only the wording is
    // compared.
    shown.Replace("\n", " ");
    EXPECT_EQ(shown, "ICMP is not offered: listening for ICMP needs root.");
    EXPECT_TRUE(PressOk().empty());
    EXPECT_EQ(settings.protocol, SnifferProtocol::TCP);
}

TEST_F(ConfigurationDialogTest, ThePortAndBufferEditsTakeOnlyDigitsFromTheKeyboard)
{
    Open();
    for (const char* name : {"port", "bufferSize"}) {
        wxTextCtrl* edit = Text(name);
        edit->Clear();
        edit->SetFocus();
        // The simulator types into whatever has the focus, so the focus change must be through
        // before the first key.
        YieldToUi();
        wxUIActionSimulator keyboard;
        keyboard.Text("4x-2 ");
        // The keys arrive as events; the value is right only after they are handled. Of "4x-2 "
        // the letter, the minus and the blank are dropped, which leaves 42.
        YieldToUi();
        EXPECT_EQ(edit->GetValue(), "42") << name;
    }
}

}  // namespace vantel
