/*
 * Runs one listener at a time and turns its events into log blocks, address list entries, capture
 * files and answers. Start and Restart both go through OpenListener, which closes everything,
 * opens the chosen protocol and publishes a ListenerState to the view. A data event raises the hit
 * counter, then either goes to its capture file alone or is dumped, answered, captured and logged
 * as one block. Handlers read the settings afresh at each event, while port, interface and buffer
 * size reach a listener only when it opens. Nothing is locked, so all calls must stay on the
 * dispatcher's thread.
 */
#include "sniffer/engine/sniffer_engine.h"

#include "sniffer/digest/md5_digest.h"
#include "sniffer/engine/capture_file.h"
#include "sniffer/engine/hex_dump.h"
#include "sniffer/engine/icmp_description.h"
#include "sniffer/engine/listener_texts.h"
#include "sniffer/engine/peer_address.h"
#include "sniffer/engine/settings_checks.h"
#include "sniffer/engine/timestamp.h"

#include <algorithm>

namespace vantel {

namespace {

std::string TimestampLine()
{
    return "---- " + FormatTimestamp();
}

// Shared by the connect and disconnect blocks, so both show the status in the same form.
std::string StatusLine(const TcpConnectionEvent& event)
{
    return "Status Code: " + std::to_string(event.statusCode) + " " + event.description;
}

}  // namespace

// The handlers capture `this`, so the engine must stay at one address, which the deleted copy
// operations ensure. Dispatcher, log and view are used by reference and must outlive the engine;
// log and view must already be usable, because the ClearAll in the body calls them.
SnifferEngine::SnifferEngine(EventDispatcher& dispatcher, LogSink& log, SnifferView& view)
    : log_(log),
      view_(view),
      tcpServer_(dispatcher,
                 TcpServerHandlers{
                     [this](const TcpConnectionRequestEvent& e) { OnTcpConnectionRequest(e); },
                     [this](const TcpConnectionEvent& e) { OnTcpConnected(e); },
                     [this](const TcpDataInEvent& e) { OnTcpDataIn(e); },
                     [this](const TcpConnectionEvent& e) { OnTcpDisconnected(e); },
                     [this](const ListenerErrorEvent& e) { OnTcpError(e); },
                 }),
      udpPort_(dispatcher, UdpPortHandlers{
                               [this](const UdpDataInEvent& e) { OnUdpDataIn(e); },
                               [this](const ListenerErrorEvent& e) { OnUdpError(e); },
                               [this](const UnloggedDatagrams& d) {
                                   OnDatagramsNotLogged(d, SnifferProtocol::UDP);
                               },
                           }),
      icmpPort_(dispatcher, IcmpPortHandlers{
                                [this](const IcmpDataInEvent& e) { OnIcmpDataIn(e); },
                                [this](const ListenerErrorEvent& e) { OnIcmpError(e); },
                                [this](const UnloggedDatagrams& d) {
                                    OnDatagramsNotLogged(d, SnifferProtocol::UDP);
                                },
                            })
{
    ClearAll();
}

SnifferEngine::~SnifferEngine()
{
    CloseListeners();
}

// Closes all three, not just the chosen one, because the protocol setting may have changed since
// the last opening. It therefore also calls Close on listeners that are not open.
void SnifferEngine::CloseListeners()
{
    icmpPort_.Close();
    tcpServer_.Close();
    udpPort_.Close();
}

// Stores the state before telling the view, so a view that reads State() during the call sees the
// new one.
void SnifferEngine::SetState(ListenerState state)
{
    state_ = std::move(state);
    view_.ListenerStateChanged(state_);
}

void SnifferEngine::Start()
{
    ClearAll();
    OpenListener();
}

void SnifferEngine::Restart()
{
    OpenListener();
}

// Ends in one of four ways: settings refused, listener failed, other failure, or listening. Each
// publishes a state with SetState, and each failure also shows a box through the view. The state
// is built in a copy, so the view sees no half-changed one.
void SnifferEngine::OpenListener()
{
    CloseListeners();

    // Settings that could only fail at every answer are refused before anything listens.
    try {
        CheckAnswersFit(settings_);
    } catch (const SettingsError& refusal) {
        // Same flags as after Stop, since the old listener is already closed at this point.
        SetState(ListenerState{StoppedCaption, refusal.what(), true, false});
        view_.ShowStartError(refusal.what());
        return;
    }

    // Whatever happens next, nothing listens until a listener opens: the caption says so.
    ListenerState next = state_;
    next.caption = StoppedCaption;
    // Recorded before opening, so that after a failed opening Stop still names the port that was
    // tried.
    boundPort_ = settings_.port;
    next.startEnabled = false;
    next.stopEnabled = true;
    try {
        switch (settings_.protocol) {
            case SnifferProtocol::ICMP:
                icmpPort_.Open(
                    {settings_.interfaceAddress, settings_.bufferSize, settings_.bufferSize});
                break;
            case SnifferProtocol::TCP:
                tcpServer_.Open({settings_.interfaceAddress, settings_.bufferSize,
                                 settings_.bufferSize, settings_.port});
                break;
            case SnifferProtocol::UDP:
                udpPort_.Open({settings_.interfaceAddress, settings_.bufferSize,
                               settings_.bufferSize, settings_.port});
                break;
        }
    } catch (const ListenerError& error) {
        // The listener's own failures leave it closed but the menu as if it were open, so Stop
        // brings everything back to the stopped state.
        std::string text = error.what();
        // For TCP and UDP the panel repeats the error, with an occupied port put in plainer words.
        // A failed ICMP opening shows the box only and leaves the panel text as it was.
        if (settings_.protocol != SnifferProtocol::ICMP) {
            if (error.AddressInUse())
                text = PortInUseText(settings_.port);
            next.listenerPanel = text;
        }
        SetState(next);
        view_.ShowStartError(text);
        return;
    } catch (const std::exception& error) {
        // Anything else: the menu stays as it was.
        view_.ShowStartError(error.what());
        // Built from state_ and not from `next`, which already has the menu flags changed. The
        // user gets two boxes: the error's own text first, then the general one that also stays in
        // the panel.
        ListenerState failed = state_;
        failed.caption = StoppedCaption;
        failed.listenerPanel = StartFailureText(settings_.protocol);
        SetState(failed);
        view_.ShowStartError(failed.listenerPanel);
        return;
    }
    // With port 0 the system chose the port: the caption and panel show the one bound.
    SnifferSettings bound = settings_;
    // The setting itself is not overwritten. With port 0 and 40123 chosen by the system,
    // boundPort_ and the panel say 40123 while settings_.port stays 0, so a Restart asks the
    // system again.
    if (settings_.protocol != SnifferProtocol::ICMP)
        bound.port = boundPort_ = ListeningPort();
    next.listenerPanel = ListeningPanelText(bound);
    next.caption = ListeningCaption(bound);
    SetState(next);
}

// The panel names the port last used, even if the setting was edited meanwhile. boundPort_ is
// kept, so stopping twice gives the same text.
void SnifferEngine::Stop()
{
    CloseListeners();
    SnifferSettings bound = settings_;
    if (boundPort_ >= 0)
        bound.port = boundPort_;
    SetState(ListenerState{StoppedCaption, ClosedPanelText(bound), true, false});
}

// The list and the set must be emptied together: an address left in the set would count as known
// and never return to the list. Captures-only mode and the recorded port are untouched.
void SnifferEngine::ClearAll()
{
    log_.Clear();
    addresses_.clear();
    addresses_.shrink_to_fit();
    knownAddresses_ = {};
    view_.AddressesCleared();
    hitCount_ = 0;
    addressCount_ = 0;
    view_.HitsPanelChanged(HitsPanelText());
}

void SnifferEngine::AddAddress(const std::string& address)
{
    // The insertion itself tells whether the address is new, so the list keeps order of first
    // appearance without duplicates. The panel is refreshed for known addresses too, because data
    // handlers raise hitCount_ before coming here: a third hit from a second address shows "3 Hits
    // from 2 IPs".
    if (knownAddresses_.insert(address).second) {
        ++addressCount_;
        addresses_.push_back(address);
        view_.AddressAdded(address);
    }
    view_.HitsPanelChanged(HitsPanelText());
}

std::string SnifferEngine::HitsPanelText() const
{
    return std::to_string(hitCount_) + " Hits from " + std::to_string(addressCount_) + " IPs";
}

// At most one listener is open, so the order of the tests does not matter. Zero means ICMP or
// nothing listening.
std::uint16_t SnifferEngine::ListeningPort() const
{
    if (tcpServer_.Listening())
        return tcpServer_.LocalPort();
    if (udpPort_.Active())
        return udpPort_.LocalPort();
    return 0;
}

// Echo wins over the configured answer when both are set. A failed send becomes a line of the
// block and is not passed on, so the caller carries on with its remaining steps. `send` is called
// before this returns, which lets callers capture their event by reference.
void SnifferEngine::AnswerStep(std::vector<std::string>& lines, const std::string& payload,
                               const std::function<void(std::string)>& send)
{
    try {
        if (settings_.echoData) {
            lines.emplace_back("---- Echoed Data");
            send(payload);
        } else if (!settings_.onDataInData.empty()) {
            lines.emplace_back("---- Data Sent");
            for (const std::string& entry : settings_.onDataInData) {
                // Sent first and dumped after, so the log shows only entries whose send did not
                // throw. If the second of three fails, the block holds the first dump and the
                // error text, and the third is not tried.
                send(entry);
                AppendDump(lines, entry, settings_.bufferSize);
            }
        }
    } catch (const std::exception& error) {
        lines.emplace_back(error.what());
    }
}

// The closing empty line separates this block from the next.
std::vector<std::string> SnifferEngine::ErrorLines(const char* title,
                                                   const ListenerErrorEvent& event) const
{
    return {title, TimestampLine(),
            "Error Code: " + std::to_string(event.errorCode) + " " + event.description, ""};
}

void SnifferEngine::OnTcpConnectionRequest(const TcpConnectionRequestEvent&)
{
    if (!settings_.showRequests)
        return;
    log_.AppendLines({"TCP Connection Request", TimestampLine(), ""});
}

void SnifferEngine::OnTcpConnected(const TcpConnectionEvent& event)
{
    if (!settings_.showConnects)
        return;
    std::vector<std::string> lines{
        AddressBeforePort(event.address) + " : " + std::to_string(event.port) +
            " TCP Connected ID = " + std::to_string(event.connectionId),
        TimestampLine(),
        StatusLine(event),
    };
    if (!settings_.onConnectData.empty()) {
        lines.emplace_back("---- Data Sent");
        // A failed send ends the loop but not the block: the error text joins the lines, and the
        // address is still added and the connection logged.
        try {
            for (const std::string& entry : settings_.onConnectData) {
                tcpServer_.Send(event.connectionId, entry);
                AppendDump(lines, entry, settings_.bufferSize);
            }
        } catch (const std::exception& error) {
            lines.emplace_back(error.what());
        }
    }
    AddAddress(event.address);
    lines.emplace_back("");
    log_.AppendLines(lines);
}

// One-way: nothing in the engine switches this mode off again, not even Start.
void SnifferEngine::KeepCapturesOnly()
{
    capturesOnly_ = true;
}

// The result tells the caller to stop, not that a file was written: in this mode it is true even
// with captures switched off or after a failed write. Such a failure goes to the error box, as no
// log block is made.
bool SnifferEngine::CapturedOnly(const std::string& captureName, const std::string& payload)
{
    if (!capturesOnly_)
        return false;
    if (settings_.saveCaptures) {
        try {
            AppendCapture(settings_.captureFolder, captureName, payload);
        } catch (const std::exception& error) {
            view_.ShowApplicationError(error.what());
        }
    }
    return true;
}

void SnifferEngine::OnTcpDataIn(const TcpDataInEvent& event)
{
    // Counted before the captures-only return, so hits are right in that mode too.
    ++hitCount_;
    if (CapturedOnly(TcpCaptureName(event.address, event.port), event.text))
        return;
    std::vector<std::string> lines{
        AddressBeforePort(event.address) + " : " + std::to_string(event.port) +
            " TCP Data In Length " + std::to_string(event.text.size()) + " bytes",
        "MD5 = " + Md5OfBytes(event.text),
        TimestampLine(),
    };
    AppendDump(lines, event.text, settings_.bufferSize);
    // The capture is written before the answer goes out. If writing throws, the answer is skipped
    // and the error text closes the block; a failing send is already handled inside AnswerStep.
    // The block is logged either way.
    try {
        AddAddress(event.address);
        if (settings_.saveCaptures)
            AppendCapture(settings_.captureFolder, TcpCaptureName(event.address, event.port),
                          event.text);
        lines.emplace_back("");
        AnswerStep(lines, event.text, [&](std::string bytes) {
            tcpServer_.Send(event.connectionId, std::move(bytes));
        });
        lines.emplace_back("");
    } catch (const std::exception& error) {
        lines.emplace_back(error.what());
    }
    log_.AppendLines(lines);
}

// Leaves counters and address list alone.
void SnifferEngine::OnTcpDisconnected(const TcpConnectionEvent& event)
{
    if (!settings_.showDisconnects)
        return;
    log_.AppendLines({
        AddressBeforePort(event.address) + " : " + std::to_string(event.port) +
            " TCP Disconnected ID = " + std::to_string(event.connectionId),
        TimestampLine(),
        StatusLine(event),
        "",
    });
}

// Only logs, and only when errors are wanted. The listener state is not changed, so an error event
// does not stop listening; the UDP and ICMP handlers do the same.
void SnifferEngine::OnTcpError(const ListenerErrorEvent& event)
{
    if (settings_.showErrors)
        log_.AppendLines(ErrorLines("TCP Error", event));
}

void SnifferEngine::OnUdpDataIn(const UdpDataInEvent& event)
{
    ++hitCount_;
    LogDatagram(AddressBeforePort(event.sourceAddress) + " : " + std::to_string(event.sourcePort) +
                    " Length = " + std::to_string(event.datagram.size()) + " bytes",
                event.datagram, event.sourceAddress,
                UdpCaptureName(event.sourceAddress, event.sourcePort), [&](std::string bytes) {
                    // The answer goes back to the source address and port of this very datagram,
                    // since there is no connection to name.
                    udpPort_.Send(std::move(bytes), event.sourceAddress, event.sourcePort);
                });
}

void SnifferEngine::OnUdpError(const ListenerErrorEvent& event)
{
    if (settings_.showErrors)
        log_.AppendLines(ErrorLines("UDP Error", event));
}

void SnifferEngine::OnIcmpDataIn(const IcmpDataInEvent& event)
{
    ++hitCount_;
    // ICMP has no port, so the address stands without brackets or " : port", and the type and code
    // are described instead.
    LogDatagram(event.sourceAddress + " ICMP - " +
                    IcmpMessageDescription(event.messageType, event.messageCode) +
                    " Length = " + std::to_string(event.messageData.size()) + " bytes",
                event.messageData, event.sourceAddress, IcmpCaptureName(event.sourceAddress),
                [&](std::string bytes) { icmpPort_.Send(std::move(bytes), event.sourceAddress); });
}

// Common path of UDP and ICMP; they differ in header, capture name and `send`. The answer goes out
// before the capture is written, the reverse of TCP, so a failed capture does not hold it back.
void SnifferEngine::LogDatagram(std::string header, const std::string& payload,
                                const std::string& source, const std::string& captureName,
                                const std::function<void(std::string)>& send)
{
    if (CapturedOnly(captureName, payload))
        return;
    std::vector<std::string> lines{std::move(header), "MD5 = " + Md5OfBytes(payload),
                                   TimestampLine()};
    AppendDump(lines, payload, settings_.bufferSize);
    lines.emplace_back("");
    AnswerStep(lines, payload, send);
    AddAddress(source);
    if (settings_.saveCaptures) {
        // Unlike TCP's, a failing capture here is not part of the handler's own log: it goes to
        // the application's error box, after the lines written so far.
        try {
            AppendCapture(settings_.captureFolder, captureName, payload);
        } catch (const std::exception& error) {
            // The block is logged here because the return skips the normal append at the end.
            log_.AppendDatagramLines(lines);
            view_.ShowApplicationError(error.what());
            return;
        }
    }
    lines.emplace_back("");
    log_.AppendDatagramLines(lines);
}

// Catches up on a batch in one go, without digest, dump or answer. Each run brings one source and
// its payloads, written with a single append: 500 datagrams in two runs add 500 hits, at most two
// addresses and two appends.
void SnifferEngine::OnDatagramsNotLogged(const UnloggedDatagrams& datagrams,
                                         SnifferProtocol protocol)
{
    hitCount_ += static_cast<int>(datagrams.count);
    std::vector<std::string> failures;
    for (const UnloggedDatagrams::Run& run : datagrams.runs) {
        // Done before the captures test, so sources are listed even when nothing is saved.
        AddAddress(run.sourceAddress);
        if (!settings_.saveCaptures)
            continue;
        const std::string name = protocol == SnifferProtocol::ICMP
                                     ? IcmpCaptureName(run.sourceAddress)
                                     : UdpCaptureName(run.sourceAddress, run.sourcePort);
        try {
            AppendCapture(settings_.captureFolder, name, run.payloads);
        } catch (const std::exception& error) {
            // One box per failure, not per run: a full disk fails every run alike.
            if (std::find(failures.begin(), failures.end(), error.what()) == failures.end())
                failures.emplace_back(error.what());
        }
    }
    // Needed for a batch without runs, where AddAddress has not refreshed the panel.
    view_.HitsPanelChanged(HitsPanelText());
    if (!capturesOnly_)
        log_.AppendLines({DatagramsNotLoggedText(datagrams.count), ""});
    // Shown last, so the counters and the log are already up to date when a box appears.
    for (const std::string& failure : failures)
        view_.ShowApplicationError(failure);
}

void SnifferEngine::OnIcmpError(const ListenerErrorEvent& event)
{
    if (settings_.showErrors)
        log_.AppendLines(ErrorLines("ICMP Error", event));
}

}  // namespace vantel
