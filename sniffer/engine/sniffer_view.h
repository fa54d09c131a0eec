#pragma once
// What the main window shows of the engine besides the log. The engine calls these on the
// dispatcher's thread; every operation has a do-nothing default so a headless user overrides
// only what it shows.

#include <string>

namespace vantel {

/// Caption, listener panel and the File menu's Start and Stop items.
struct ListenerState {
    std::string caption = "Vantel";
    std::string listenerPanel;
    bool startEnabled = true;
    bool stopEnabled = false;
};

class SnifferView {
public:
    virtual ~SnifferView() = default;
    virtual void ListenerStateChanged(const ListenerState&) {}
    /// A new source address was appended to the address list.
    virtual void AddressAdded(const std::string&) {}
    /// The address list was emptied (text and items).
    virtual void AddressesCleared() {}
    /// The hit counter panel: "3 Hits from 1 IPs".
    virtual void HitsPanelChanged(const std::string&) {}
    /// An error box with a single Cancel button (listener start failures).
    virtual void ShowStartError(const std::string&) {}
    /// The application's general error box (a UDP or ICMP capture file that cannot be written).
    virtual void ShowApplicationError(const std::string&) {}
};

}  // namespace vantel
