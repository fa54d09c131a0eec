#pragma once
// Everything of the main window that needs no window: the settings, the three listeners,
// Start and Stop, the event handlers with their log lines, the answers, the capture files, the
// address list and the hit counter. The user (the window's engine thread, the command-line
// program) supplies the dispatcher whose thread runs every operation and event, the log and the
// view. That thread must not be the window's: an event's digest, dump and capture write take
// time, and a flood brings thousands a second.

#include "sniffer/engine/event_dispatcher.h"
#include "sniffer/engine/icmp_port.h"
#include "sniffer/engine/listener_events.h"
#include "sniffer/engine/log_sink.h"
#include "sniffer/engine/sniffer_settings.h"
#include "sniffer/engine/sniffer_view.h"
#include "sniffer/engine/tcp_server.h"
#include "sniffer/engine/udp_port.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace vantel {

class SnifferEngine {
public:
    /// Starts with the settings at their defaults and everything cleared. Every operation, like
    /// every event handler, runs on the dispatcher's thread.
    SnifferEngine(EventDispatcher& dispatcher, LogSink& log, SnifferView& view);
    SnifferEngine(const SnifferEngine&) = delete;
    SnifferEngine& operator=(const SnifferEngine&) = delete;
    /// Closes every listener.
    ~SnifferEngine();

    /// The settings of this run; the configuration dialog edits them, then calls Start.
    SnifferSettings& Settings() { return settings_; }
    const SnifferSettings& Settings() const { return settings_; }

    /// Start: Clear All, close everything, open the listener of the chosen protocol. Failures
    /// are shown through the view, never thrown.
    void Start();
    /// Start without Clear All: the listener reopens with the settings as they are now, and the
    /// log, the address list and the counters stay.
    void Restart();
    /// Stop: close every listener.
    void Stop();
    /// Clear All: empty the log, the address list and both counters.
    void ClearAll();

    /// For a program that is ending: the payloads still queued go to their capture files only,
    /// with no log lines and no answers, so ending is quick and loses no captured byte.
    void KeepCapturesOnly();

    /// Appends the address to the list when new; updates the hit counter panel either way.
    void AddAddress(const std::string& address);

    const ListenerState& State() const { return state_; }
    const std::vector<std::string>& Addresses() const { return addresses_; }
    int HitCount() const { return hitCount_; }
    int AddressCount() const { return addressCount_; }
    /// "<hits> Hits from <addresses> IPs".
    std::string HitsPanelText() const;
    /// The port the TCP or UDP listener actually bound (the setting's port unless it is 0).
    std::uint16_t ListeningPort() const;

private:
    void CloseListeners();
    void OpenListener();
    /// In captures-only mode: writes the capture and returns true.
    bool CapturedOnly(const std::string& captureName, const std::string& payload);
    void SetState(ListenerState state);
    void AnswerStep(std::vector<std::string>& lines, const std::string& payload,
                    const std::function<void(std::string)>& send);
    /// The block of a UDP datagram or ICMP message, from the header line on.
    void LogDatagram(std::string header, const std::string& payload, const std::string& source,
                     const std::string& captureName, const std::function<void(std::string)>& send);
    std::vector<std::string> ErrorLines(const char* title, const ListenerErrorEvent& event) const;

    void OnTcpConnectionRequest(const TcpConnectionRequestEvent& event);
    void OnTcpConnected(const TcpConnectionEvent& event);
    void OnTcpDataIn(const TcpDataInEvent& event);
    void OnTcpDisconnected(const TcpConnectionEvent& event);
    void OnTcpError(const ListenerErrorEvent& event);
    void OnUdpDataIn(const UdpDataInEvent& event);
    void OnUdpError(const ListenerErrorEvent& event);
    void OnIcmpDataIn(const IcmpDataInEvent& event);
    void OnIcmpError(const ListenerErrorEvent& event);
    /// Datagrams the log could not take one by one: hits, addresses and captures all the same.
    void OnDatagramsNotLogged(const UnloggedDatagrams& datagrams, SnifferProtocol protocol);

    LogSink& log_;
    SnifferView& view_;
    SnifferSettings settings_;
    ListenerState state_;
    std::vector<std::string> addresses_;
    std::unordered_set<std::string> knownAddresses_;  ///< the same, to tell a new one at once
    /// The port the last Start bound (the setting's unless that was 0), for Stop's panel; -1
    /// before the first Start.
    int boundPort_ = -1;
    int hitCount_ = 0;
    int addressCount_ = 0;
    bool capturesOnly_ = false;

    TcpServer tcpServer_;
    UdpPort udpPort_;
    IcmpPort icmpPort_;
};

}  // namespace vantel
