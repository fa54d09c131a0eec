/*
 * Builds a form over the caller's settings object and writes the entries back at OK. The
 * constructor runs four stages in a fixed order: create the controls, arrange them, connect the
 * events, and fill them from the settings and the host's offer. From then on ApplyEnableRules
 * keeps the fields in step with the protocol and the check boxes. CheckAndStore goes by that
 * enabled state, so a disabled port is not checked and a disabled preset is not stored. The
 * settings are edited in place through a reference, without a working copy.
 */
#include "sniffer/gui/dialogs/configuration_dialog.h"

#include "sniffer/engine/host_interfaces.h"
#include "sniffer/engine/settings_checks.h"
#include "sniffer/gui/dialogs/hex_editor_control.h"
#include "sniffer/organizer/capture_folder.h"
#include "suite/gui/messages.h"
#include "suite/gui/path_choosers.h"
#include "suite/gui/utf8_text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/filepicker.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace vantel {

namespace {

// Only digits, Backspace, Ctrl+C and Ctrl+V reach the port and buffer-size edits. Keys that
// type nothing (arrows, Tab, Delete) go on as usual.
void AcceptDigitsOnly(wxKeyEvent& event)
{
    // The test looks at the key alone, so text pasted with Ctrl+V can still bring in letters or
    // blanks; the checks at OK have to deal with those.
    const int key = event.GetKeyCode();
    const bool digit = key >= '0' && key <= '9' && !event.ControlDown() && !event.AltDown();
    const bool control = key == WXK_BACK || key == WXK_CONTROL_C || key == WXK_CONTROL_V;
    const bool typesNothing = key >= WXK_START || key == WXK_TAB || key == WXK_RETURN ||
                              key == WXK_ESCAPE || key == WXK_DELETE;
    if (digit || control || typesNothing)
        event.Skip();
}

// Trim works in place, here on the right end and then the left. The parameter is a copy, so the
// caller's text stays as it was: " 80 " gives "80".
wxString Trimmed(wxString text)
{
    return text.Trim(true).Trim(false);
}

// The bounds of "Keep at most N lines": below a thousand lines the log would hardly show one
// burst of traffic; ten million lines of a few dozen bytes each is already gigabytes.
constexpr int MinKeptLines = 1000;
constexpr int MaxKeptLines = 10'000'000;
// The spin control starts here and keeps this value when the settings carry no limit, so ticking
// the box for the first time proposes a million lines.
constexpr int DefaultKeptLines = 1'000'000;

}  // namespace

// As the constructor's default argument this runs anew for each dialog built without an explicit
// offer. The braces fill HostOffer in member order.
HostOffer CurrentHostOffer()
{
    return {LocalAddresses(), RawIcmpRefusal()};
}

bool EditSnifferSettings(wxWindow* parent, SnifferSettings& settings)
{
    ConfigurationDialog dialog(parent, settings);
    return dialog.ShowModal() == wxID_OK;
}

ConfigurationDialog::ConfigurationDialog(wxWindow* parent, SnifferSettings& settings,
                                         const HostOffer& host)
    : wxDialog(parent, wxID_ANY, "Vantel Configuration", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      settings_(settings)
{
    // Set before BuildControls, which decides by it whether the protocol box gets a third entry,
    // and before LayOutControls, which decides whether to show the reason.
    icmpOffered_ = host.icmpRefusal.empty();
    BuildControls();
    LayOutControls(host.icmpRefusal);
    BindEvents();
    Fill(host);
}

void ConfigurationDialog::BuildControls()
{
    // The order is a contract: Fill and SelectedProtocol use 0 for TCP, 1 for UDP and 2 for ICMP.
    // ICMP has to stay last, so that leaving it out does not move the others.
    wxArrayString protocols;
    protocols.Add("TCP");
    protocols.Add("UDP");
    if (icmpOffered_)
        protocols.Add("ICMP");
    protocol_ = new wxRadioBox(this, wxID_ANY, "Protocol", wxDefaultPosition, wxDefaultSize,
                               protocols, static_cast<int>(protocols.size()), wxRA_SPECIFY_COLS,
                               wxDefaultValidator, "protocol");
    port_ = new wxTextCtrl(this, wxID_ANY, "80", wxDefaultPosition, wxSize(70, -1), 0,
                           wxDefaultValidator, "port");
    saveCaptures_ = new wxCheckBox(this, wxID_ANY, "Save Captures to files", wxDefaultPosition,
                                   wxDefaultSize, 0, wxDefaultValidator, "saveCaptures");
    folder_ = new suite::FolderPicker(this, wxEmptyString, "Save Captures To", "captureFolder");
    interface_ = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                              wxDefaultValidator, "interface");
    bufferSize_ = new wxTextCtrl(this, wxID_ANY, "16", wxDefaultPosition, wxSize(40, -1), 0,
                                 wxDefaultValidator, "bufferSize");
    bufferSize_->SetMaxLength(2);
    showRequests_ = new wxCheckBox(this, wxID_ANY, "View Connect Requests", wxDefaultPosition,
                                   wxDefaultSize, 0, wxDefaultValidator, "showRequests");
    showConnects_ = new wxCheckBox(this, wxID_ANY, "View Connect Messages", wxDefaultPosition,
                                   wxDefaultSize, 0, wxDefaultValidator, "showConnects");
    showDisconnects_ = new wxCheckBox(this, wxID_ANY, "View Disconnect Messages", wxDefaultPosition,
                                      wxDefaultSize, 0, wxDefaultValidator, "showDisconnects");
    showErrors_ = new wxCheckBox(this, wxID_ANY, "View Error Messages", wxDefaultPosition,
                                 wxDefaultSize, 0, wxDefaultValidator, "showErrors");
    echo_ = new wxCheckBox(this, wxID_ANY, "Echo Data Input", wxDefaultPosition, wxDefaultSize, 0,
                           wxDefaultValidator, "echo");
    keepLines_ = new wxCheckBox(this, wxID_ANY, "Keep at most", wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "keepLines");
    keepLines_->SetToolTip(
        "Drops the oldest lines of the log beyond this many; the capture files keep everything.");
    maxLines_ = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxSP_ARROW_KEYS, MinKeptLines, MaxKeptLines, DefaultKeptLines,
                               "maxLines");
    onConnect_ = new HexEditorControl(this, "onConnect");
    onDataIn_ = new HexEditorControl(this, "onDataIn");
}

void ConfigurationDialog::LayOutControls(const std::string& icmpRefusal)
{
    // Left column: what to listen on; right column: what to log and capture.
    auto* listenGrid = new wxFlexGridSizer(2, wxSize(6, 6));
    listenGrid->Add(new wxStaticText(this, wxID_ANY, "Port"), 0, wxALIGN_CENTER_VERTICAL);
    listenGrid->Add(port_);
    listenGrid->Add(new wxStaticText(this, wxID_ANY, "Interface"), 0, wxALIGN_CENTER_VERTICAL);
    listenGrid->Add(interface_, 1, wxEXPAND);
    listenGrid->Add(new wxStaticText(this, wxID_ANY, "Buffer Size"), 0, wxALIGN_CENTER_VERTICAL);
    auto* bufferRow = new wxBoxSizer(wxHORIZONTAL);
    bufferRow->Add(bufferSize_);
    bufferRow->Add(new wxStaticText(this, wxID_ANY, "kb"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    listenGrid->Add(bufferRow);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(protocol_, 0, wxEXPAND);
    if (!icmpOffered_) {
        auto* why = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(icmpRefusal),
                                     wxDefaultPosition, wxDefaultSize, 0, "icmpRefusal");
        why->Wrap(280);
        left->Add(why, 0, wxTOP, 4);
    }
    left->Add(listenGrid, 0, wxTOP, 8);

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(saveCaptures_);
    right->Add(folder_, 0, wxEXPAND | wxTOP, 4);
    right->Add(showRequests_, 0, wxTOP, 8);
    right->Add(showConnects_, 0, wxTOP, 2);
    right->Add(showDisconnects_, 0, wxTOP, 2);
    right->Add(showErrors_, 0, wxTOP, 2);
    auto* keepRow = new wxBoxSizer(wxHORIZONTAL);
    keepRow->Add(keepLines_, 0, wxALIGN_CENTER_VERTICAL);
    keepRow->Add(maxLines_, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 4);
    keepRow->Add(new wxStaticText(this, wxID_ANY, "lines in the log"), 0,
                 wxLEFT | wxALIGN_CENTER_VERTICAL, 4);
    right->Add(keepRow, 0, wxTOP, 8);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(left, 0, wxRIGHT, 16);
    top->Add(right, 1);

    auto* dataInRow = new wxBoxSizer(wxHORIZONTAL);
    dataInRow->Add(new wxStaticText(this, wxID_ANY, "On Data In"), 0, wxALIGN_CENTER_VERTICAL);
    dataInRow->Add(echo_, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 16);

    auto* buttons = new wxStdDialogButtonSizer;
    ok_ = new wxButton(this, wxID_OK, "OK");
    ok_->SetDefault();
    buttons->AddButton(ok_);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();

    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(top, 0, wxEXPAND | wxALL, 8);
    layout->Add(new wxStaticText(this, wxID_ANY, "On Connect Send"), 0, wxLEFT | wxRIGHT | wxTOP,
                8);
    // The two editors are the only rows of this sizer with proportion 1, so they share equally
    // whatever height the user adds.
    layout->Add(onConnect_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    layout->Add(dataInRow, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    layout->Add(onDataIn_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    layout->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizer(layout);
    SetMinSize(wxSize(618, 335));
    // Fit takes the size the layout asks for. The next line keeps that width and raises a height
    // below 520, so 450 becomes 520 and 600 stays. Centring comes last because it needs the final
    // size.
    Fit();
    SetSize(wxSize(GetSize().x, std::max(GetSize().y, 520)));
    CentreOnParent();
}

void ConfigurationDialog::BindEvents()
{
    port_->Bind(wxEVT_CHAR, AcceptDigitsOnly);
    bufferSize_->Bind(wxEVT_CHAR, AcceptDigitsOnly);
    port_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        // ChangeValue, unlike SetValue, raises no text event. The focus event is skipped because
        // the control itself still has to see it to finish losing the focus.
        port_->ChangeValue(Trimmed(port_->GetValue()));
        event.Skip();
    });
    protocol_->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent&) { ApplyEnableRules(); });
    // These are the four boxes whose state ApplyEnableRules reads; a box that comes to matter
    // there must be added here too.
    for (wxCheckBox* box : {showConnects_, echo_, saveCaptures_, keepLines_})
        box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ApplyEnableRules(); });
    // The event is not skipped, so wxDialog's own OK handling does not run and a refused check
    // leaves the form open. A modal dialog ends its loop with the result; one shown without
    // ShowModal only records the code.
    ok_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (!CheckAndStore())
            return;
        if (IsModal())
            EndModal(wxID_OK);
        else
            SetReturnCode(wxID_OK);
    });
}

void ConfigurationDialog::Fill(const HostOffer& host)
{
    // Every interface comes first and is the choice when none was made, so opening the form
    // and pressing OK keeps every interface, loopback included, listening.
    interface_->Append(AllInterfacesEntry);
    for (const std::string& address : host.interfaces)
        interface_->Append(wxString::FromUTF8(address));
    // A stored address that the host no longer lists matches no entry and leaves the choice
    // without a selection. That is not index 0, so CheckAndStore then passes empty text to
    // CheckInterface instead of storing every interface.
    if (!settings_.interfaceAddress.empty())
        interface_->SetStringSelection(wxString::FromUTF8(settings_.interfaceAddress));
    else
        interface_->SetSelection(0);

    port_->ChangeValue(wxString::Format("%d", settings_.port));
    // Shown in whole kilobytes: 16384 gives 16, and a remainder is cut off, so 1500 gives 1.
    bufferSize_->ChangeValue(wxString::Format("%d", settings_.bufferSize / 1024));
    showRequests_->SetValue(settings_.showRequests);
    showConnects_->SetValue(settings_.showConnects);
    showDisconnects_->SetValue(settings_.showDisconnects);
    showErrors_->SetValue(settings_.showErrors);
    // Only the first preset of each list is shown. CheckAndStore rebuilds the lists from the
    // editors, so after OK each holds one entry at most.
    onConnect_->SetBytes(settings_.onConnectData.empty() ? std::string()
                                                         : settings_.onConnectData.front());
    onDataIn_->SetBytes(settings_.onDataInData.empty() ? std::string()
                                                       : settings_.onDataInData.front());
    echo_->SetValue(settings_.echoData);

    switch (settings_.protocol) {
        case SnifferProtocol::TCP:
            protocol_->SetSelection(0);
            break;
        case SnifferProtocol::UDP:
            protocol_->SetSelection(1);
            break;
        case SnifferProtocol::ICMP:
            // Entry 2 exists only while ICMP is offered. Otherwise stored ICMP settings open as
            // TCP, and OK stores TCP.
            protocol_->SetSelection(icmpOffered_ ? 2 : 0);
            break;
    }

    // Never the program's own folder: installed, that is /usr/bin.
    const std::string folder =
        settings_.captureFolder.empty() ? DefaultCaptureFolder() : settings_.captureFolder;
    folder_->SetPath(wxString(folder.c_str(), *wxConvFileName));
    saveCaptures_->SetValue(settings_.saveCaptures);
    keepLines_->SetValue(settings_.maxLogLines > 0);
    // A limit of 0 leaves the spin control at its default. Clamping happens in size_t before the
    // cast, so a huge limit cannot wrap into a negative int: 500 shows as 1000, and 20,000,000 as
    // 10,000,000.
    if (settings_.maxLogLines > 0)
        maxLines_->SetValue(static_cast<int>(
            std::clamp<std::size_t>(settings_.maxLogLines, MinKeptLines, MaxKeptLines)));
    // Setting values from code raises no check box or radio box events, so the rules have to be
    // applied once by hand.
    ApplyEnableRules();
}

SnifferProtocol ConfigurationDialog::SelectedProtocol() const
{
    switch (protocol_->GetSelection()) {
        case 1:
            return SnifferProtocol::UDP;
        case 2:
            return SnifferProtocol::ICMP;
        default:
            return SnifferProtocol::TCP;
    }
}

// Derives the enabled states from the current choices alone, so it can run at any time.
// CheckAndStore relies on the result for the port and both editors.
void ConfigurationDialog::ApplyEnableRules()
{
    const SnifferProtocol protocol = SelectedProtocol();
    port_->Enable(protocol != SnifferProtocol::ICMP);
    const bool tcp = protocol == SnifferProtocol::TCP;
    showRequests_->Enable(tcp);
    showConnects_->Enable(tcp);
    showDisconnects_->Enable(tcp);
    showErrors_->Enable(true);
    // UDP has no connection to greet: its bytes would never be sent.
    onConnect_->Enable(showConnects_->GetValue() && protocol != SnifferProtocol::UDP);
    onDataIn_->Enable(!echo_->GetValue());
    folder_->Enable(saveCaptures_->GetValue());
    maxLines_->Enable(keepLines_->GetValue());
    // The editors draw their own greyed look, so they have to be repainted after their state
    // changes.
    onConnect_->Refresh();
    onDataIn_->Refresh();
}

bool ConfigurationDialog::CheckAndStore()
{
    // Each step stores its value as soon as its check passes; the first refusal stops there.
    wxWindow* field = nullptr;
    // `field` is set before each check that can throw, so that the one handler below knows where
    // to put the focus.
    try {
        // The port is disabled for ICMP; the stored port then stays as it was.
        if (port_->IsEnabled()) {
            field = port_;
            port_->ChangeValue(Trimmed(port_->GetValue()));
            settings_.port = CheckPortText(std::string(port_->GetValue().utf8_str()));
        }

        settings_.saveCaptures = saveCaptures_->GetValue();
        if (settings_.saveCaptures) {
            field = folder_->GetTextCtrl();
            settings_.captureFolder =
                CheckCaptureFolder(std::string(folder_->GetTextCtrlValue().fn_str()));
        }

        field = interface_;
        settings_.interfaceAddress =
            interface_->GetSelection() == 0
                ? std::string()
                : CheckInterface(std::string(interface_->GetStringSelection().utf8_str()));

        field = bufferSize_;
        try {
            settings_.bufferSize =
                CheckBufferSizeText(std::string(bufferSize_->GetValue().utf8_str()));
        } catch (const BufferSizeTooLargeError&) {
            // The text becomes 63 for the next try at OK, while the setting keeps its old value,
            // because the throw came before the assignment.
            bufferSize_->ChangeValue("63");
            throw;
        }
    } catch (const SettingsError& refusal) {
        suite::ShowMessage({.text = suite::ToWx(refusal.what()),
                            .title = "Vantel",
                            .icon = suite::MessageIcon::Warning,
                            .owner = this});
        field->SetFocus();
        return false;
    }

    settings_.protocol = SelectedProtocol();
    settings_.showRequests = showRequests_->GetValue();
    settings_.showConnects = showConnects_->GetValue();
    settings_.showDisconnects = showDisconnects_->GetValue();
    settings_.showErrors = showErrors_->GetValue();

    // A disabled editor stores nothing even if it still shows bytes: under UDP the greeting is
    // dropped from the settings, and with echo on so is the preset for incoming data.
    settings_.onConnectData.clear();
    if (onConnect_->IsEnabled() && !onConnect_->Bytes().empty())
        settings_.onConnectData.push_back(onConnect_->Bytes());
    settings_.echoData = echo_->GetValue();
    settings_.onDataInData.clear();
    if (onDataIn_->IsEnabled() && !onDataIn_->Bytes().empty())
        settings_.onDataInData.push_back(onDataIn_->Bytes());

    // 0 stands for no limit, which Fill reads back as an unticked box.
    settings_.maxLogLines =
        keepLines_->GetValue() ? static_cast<std::size_t>(maxLines_->GetValue()) : 0;
    return true;
}

}  // namespace vantel
