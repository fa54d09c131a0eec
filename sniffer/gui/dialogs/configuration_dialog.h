#pragma once
// The configuration dialog: edits every field of the run's settings, checks them at OK, and holds
// the two hex editors of the preset answers.

#include "sniffer/engine/sniffer_settings.h"

#include <wx/dialog.h>

#include <string>
#include <vector>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxDirPickerCtrl;
class wxRadioBox;
class wxSpinCtrl;
class wxTextCtrl;

namespace vantel {

class HexEditorControl;

/// Shows the dialog modally over the parent. True when it closed with OK; the accepted settings
/// are then written into `settings`. A failed OK may already have stored the values checked
/// before the failing one, as it always did.
bool EditSnifferSettings(wxWindow* parent, SnifferSettings& settings);

/// The first entry of the interface list: every interface, IPv4 and IPv6 (an empty setting).
inline constexpr const char* AllInterfacesEntry = "All interfaces";

/// What the host offers the dialog: its addresses and, when ICMP may not be offered, why.
struct HostOffer {
    std::vector<std::string> interfaces;
    std::string icmpRefusal;  ///< empty: ICMP is offered
};
HostOffer CurrentHostOffer();

class ConfigurationDialog : public wxDialog {
public:
    ConfigurationDialog(wxWindow* parent, SnifferSettings& settings,
                        const HostOffer& host = CurrentHostOffer());

    /// The OK button: runs the checks in order, storing each value as soon as it passes; the
    /// first failure shows its warning and focuses its field. True when every check passed
    /// (the dialog then closes with OK).
    bool CheckAndStore();

private:
    void BuildControls();
    /// `icmpRefusal` is shown under the protocols when ICMP is not offered.
    void LayOutControls(const std::string& icmpRefusal);
    void BindEvents();
    void Fill(const HostOffer& host);
    void ApplyEnableRules();
    SnifferProtocol SelectedProtocol() const;

    SnifferSettings& settings_;
    bool icmpOffered_ = false;
    wxRadioBox* protocol_ = nullptr;
    wxTextCtrl* port_ = nullptr;
    wxCheckBox* saveCaptures_ = nullptr;
    wxDirPickerCtrl* folder_ = nullptr;
    wxChoice* interface_ = nullptr;
    wxTextCtrl* bufferSize_ = nullptr;
    wxCheckBox* showRequests_ = nullptr;
    wxCheckBox* showConnects_ = nullptr;
    wxCheckBox* showDisconnects_ = nullptr;
    wxCheckBox* showErrors_ = nullptr;
    wxCheckBox* echo_ = nullptr;
    wxCheckBox* keepLines_ = nullptr;
    wxSpinCtrl* maxLines_ = nullptr;
    HexEditorControl* onConnect_ = nullptr;
    HexEditorControl* onDataIn_ = nullptr;
    wxButton* ok_ = nullptr;
};

}  // namespace vantel
