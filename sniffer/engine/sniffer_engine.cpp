#include "sniffer_engine.h"

#include "capture_file.h"
#include "hex_dump.h"
#include "icmp_description.h"
#include "listener_texts.h"
#include "md5_digest.h"
#include "timestamp.h"

#include <algorithm>

namespace {

std::string TimestampLine()
{
    return "---- " + FormatTimestamp();
}

std::string StatusLine(const TcpConnectionEvent& event)
{
    return "Status Code: " + std::to_string(event.statusCode) + " " + event.description;
}

}  // namespace

SnifferEngine::SnifferEngine(EventDispatcher& dispatcher, LogSink& log, SnifferView& view)
    : log_(log),
      view_(view),
      ipwIPDaemon1_(dispatcher,
                    TcpServerHandlers{
                        [this](const TcpConnectionRequestEvent& e) { ipwIPDaemon1ConnectionRequest(e); },
                        [this](const TcpConnectionEvent& e) { ipwIPDaemon1Connected(e); },
                        [this](const TcpDataInEvent& e) { ipwIPDaemon1DataIn(e); },
                        [this](const TcpConnectionEvent& e) { ipwIPDaemon1Disconnected(e); },
                        [this](const ListenerErrorEvent& e) { ipwIPDaemon1Error(e); },
                    }),
      ipwUDPPort1_(dispatcher, UdpPortHandlers{
                                   [this](const UdpDataInEvent& e) { ipwUDPPort1DataIn(e); },
                                   [this](const ListenerErrorEvent& e) { ipwUDPPort1Error(e); },
                               }),
      ipwICMPPort1_(dispatcher, IcmpPortHandlers{
                                    [this](const IcmpDataInEvent& e) { ipwICMPPort1DataIn(e); },
                                    [this](const ListenerErrorEvent& e) { ipwICMPPort1Error(e); },
                                })
{
    ClearAll1Click();
}

SnifferEngine::~SnifferEngine()
{
    CloseListeners();
}

void SnifferEngine::CloseListeners()
{
    ipwICMPPort1_.Close();
    ipwIPDaemon1_.Close();
    ipwUDPPort1_.Close();
}

void SnifferEngine::SetState(ListenerState state)
{
    state_ = std::move(state);
    view_.ListenerStateChanged(state_);
}

void SnifferEngine::Start1Click()
{
    ClearAll1Click();
    CloseListeners();

    ListenerState next = state_;
    next.startEnabled = false;
    next.stopEnabled = true;
    try {
        switch (settings_.protocol) {
        case SnifferProtocol::ICMP:
            ipwICMPPort1_.Open({settings_.interfaceAddress, settings_.bufferSize, settings_.bufferSize});
            break;
        case SnifferProtocol::TCP:
            ipwIPDaemon1_.Open({settings_.interfaceAddress, settings_.bufferSize, settings_.bufferSize, settings_.port});
            break;
        case SnifferProtocol::UDP:
            ipwUDPPort1_.Open({settings_.interfaceAddress, settings_.bufferSize, settings_.bufferSize, settings_.port});
            break;
        }
    } catch (const ListenerError& error) {
        // The listener's own failures leave it closed but the menu as if it were open, so Stop
        // brings everything back to the stopped state.
        std::string text = error.what();
        if (settings_.protocol != SnifferProtocol::ICMP) {
            if (error.AddressInUse()) text = PortInUseText(settings_.port);
            next.listenerPanel = text;
        }
        SetState(next);
        view_.ShowStartError(text);
        return;
    } catch (const std::exception& error) {
        // Anything else: the menu stays as it was.
        view_.ShowStartError(error.what());
        ListenerState failed = state_;
        failed.listenerPanel = StartFailureText(settings_.protocol);
        SetState(failed);
        view_.ShowStartError(failed.listenerPanel);
        return;
    }
    next.listenerPanel = ListeningPanelText(settings_);
    next.caption = ListeningCaption(settings_);
    SetState(next);
}

void SnifferEngine::Stop1Click()
{
    CloseListeners();
    SetState(ListenerState{kStoppedCaption, ClosedPanelText(settings_), true, false});
}

void SnifferEngine::ClearAll1Click()
{
    log_.Clear();
    addresses_.clear();
    view_.AddressesCleared();
    hitCount_ = 0;
    addressCount_ = 0;
    view_.HitsPanelChanged(HitsPanelText());
}

void SnifferEngine::AddIPToList(const std::string& address)
{
    if (std::find(addresses_.begin(), addresses_.end(), address) == addresses_.end()) {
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

std::uint16_t SnifferEngine::ListeningPort() const
{
    if (ipwIPDaemon1_.Listening()) return ipwIPDaemon1_.LocalPort();
    if (ipwUDPPort1_.Active()) return ipwUDPPort1_.LocalPort();
    return 0;
}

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
                send(entry);
                AppendDump(lines, entry, settings_.bufferSize);
            }
        }
    } catch (const std::exception& error) {
        lines.emplace_back(error.what());
    }
}

std::vector<std::string> SnifferEngine::ErrorLines(const char* title, const ListenerErrorEvent& event) const
{
    return {title, TimestampLine(), "Error Code: " + std::to_string(event.errorCode) + " " + event.description, ""};
}

void SnifferEngine::ipwIPDaemon1ConnectionRequest(const TcpConnectionRequestEvent&)
{
    if (!settings_.showRequests) return;
    log_.AppendLines({"TCP Connection Request", TimestampLine(), ""});
}

void SnifferEngine::ipwIPDaemon1Connected(const TcpConnectionEvent& event)
{
    if (!settings_.showConnects) return;
    std::vector<std::string> lines{
        event.address + " : " + std::to_string(event.port) + " TCP Connected ID = " + std::to_string(event.connectionId),
        TimestampLine(),
        StatusLine(event),
    };
    if (!settings_.onConnectData.empty()) {
        lines.emplace_back("---- Data Sent");
        try {
            for (const std::string& entry : settings_.onConnectData) {
                ipwIPDaemon1_.Send(event.connectionId, entry);
                AppendDump(lines, entry, settings_.bufferSize);
            }
        } catch (const std::exception& error) {
            lines.emplace_back(error.what());
        }
    }
    AddIPToList(event.address);
    lines.emplace_back("");
    log_.AppendLines(lines);
}

void SnifferEngine::ipwIPDaemon1DataIn(const TcpDataInEvent& event)
{
    ++hitCount_;
    std::vector<std::string> lines{
        event.address + " : " + std::to_string(event.port) + " TCP Data In Length " + std::to_string(event.text.size()) +
            " bytes",
        "MD5 = " + Md5OfBytes(event.text),
        TimestampLine(),
    };
    AppendDump(lines, event.text, settings_.bufferSize);
    try {
        AddIPToList(event.address);
        if (settings_.saveCaptures)
            AppendCapture(settings_.captureFolder, TcpCaptureName(event.address, event.port), event.text);
        lines.emplace_back("");
        AnswerStep(lines, event.text, [&](std::string bytes) { ipwIPDaemon1_.Send(event.connectionId, std::move(bytes)); });
        lines.emplace_back("");
    } catch (const std::exception& error) {
        lines.emplace_back(error.what());
    }
    log_.AppendLines(lines);
}

void SnifferEngine::ipwIPDaemon1Disconnected(const TcpConnectionEvent& event)
{
    if (!settings_.showDisconnects) return;
    log_.AppendLines({
        event.address + " : " + std::to_string(event.port) + " TCP Disconnected ID = " +
            std::to_string(event.connectionId),
        TimestampLine(),
        StatusLine(event),
        "",
    });
}

void SnifferEngine::ipwIPDaemon1Error(const ListenerErrorEvent& event)
{
    if (settings_.showErrors) log_.AppendLines(ErrorLines("TCP Error", event));
}

void SnifferEngine::ipwUDPPort1DataIn(const UdpDataInEvent& event)
{
    ++hitCount_;
    LogDatagram(event.sourceAddress + " : " + std::to_string(event.sourcePort) + " Length = " +
                    std::to_string(event.datagram.size()) + " bytes",
                event.datagram, event.sourceAddress, UdpCaptureName(event.sourceAddress, event.sourcePort),
                [&](std::string bytes) { ipwUDPPort1_.Send(std::move(bytes), event.sourceAddress, event.sourcePort); });
}

void SnifferEngine::ipwUDPPort1Error(const ListenerErrorEvent& event)
{
    if (settings_.showErrors) log_.AppendLines(ErrorLines("UDP Error", event));
}

void SnifferEngine::ipwICMPPort1DataIn(const IcmpDataInEvent& event)
{
    ++hitCount_;
    LogDatagram(event.sourceAddress + " ICMP - " + IcmpMessageDescription(event.messageType, event.messageSubType) +
                    " Length = " + std::to_string(event.messageData.size()) + " bytes",
                event.messageData, event.sourceAddress, IcmpCaptureName(event.sourceAddress),
                [&](std::string bytes) { ipwICMPPort1_.Send(std::move(bytes), event.sourceAddress); });
}

void SnifferEngine::LogDatagram(std::string header, const std::string& payload, const std::string& source,
                                const std::string& captureName, const std::function<void(std::string)>& send)
{
    std::vector<std::string> lines{std::move(header), "MD5 = " + Md5OfBytes(payload), TimestampLine()};
    AppendDump(lines, payload, settings_.bufferSize);
    lines.emplace_back("");
    AnswerStep(lines, payload, send);
    AddIPToList(source);
    if (settings_.saveCaptures) {
        // Unlike TCP's, a failing capture here is not part of the handler's own log: it goes to
        // the application's error box, after the lines written so far.
        try {
            AppendCapture(settings_.captureFolder, captureName, payload);
        } catch (const std::exception& error) {
            log_.AppendLines(lines);
            view_.ShowApplicationError(error.what());
            return;
        }
    }
    lines.emplace_back("");
    log_.AppendLines(lines);
}

void SnifferEngine::ipwICMPPort1Error(const ListenerErrorEvent& event)
{
    if (settings_.showErrors) log_.AppendLines(ErrorLines("ICMP Error", event));
}
