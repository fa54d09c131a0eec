/*
 * Talks to the controller over a serial port at 9600 baud with even parity. Constructing a link
 * probes ports until one identifies itself, then opens that port again for the link's own use.
 * Each command passes through StartCommand, which runs the gate, sets the deadline, drains old
 * input and sends the text; the reply is then read up to "ok". Replies come through ReadByte, so
 * that one deadline bounds the whole exchange.
 */
#include "composer/link/controller_link.h"

#include "composer/link/controller_error.h"
#include "composer/link/serial_port_list.h"
#include "composer/model/program_line.h"
#include "composer/model/text_encoding.h"

#include <cstdlib>

namespace tramelo {

namespace {

constexpr std::uint8_t CarriageReturn = 0x0D;
constexpr std::uint8_t LineFeed = 0x0A;
constexpr std::size_t BlockSize = 32;

// A port that streams without ever ending a line (some other device) must not hold up the
// search: the identification is short, and the rest is at most the driver's input queue.
constexpr std::size_t IdentificationLineLimit = 256;
constexpr std::size_t ProbeDrainLimit = 16000;

// A raw code at the real line speed takes about 1.1 s, bytes and acknowledgements; a cancel
// waits that long for it rather than leave the controller inside a block.
constexpr std::chrono::milliseconds BlockGrace{1500};

LinkStatistics statistics;

bool IsAcknowledgement(std::uint8_t byte)
{
    return byte == '.' || byte == '/';
}

void SendText(SerialPort& port, const std::string& text)
{
    for (const char c : text)
        port.WriteByte(static_cast<std::uint8_t>(c));
    port.WriteByte(CarriageReturn);
}

// Discards bytes until the port stays silent for one read time-out (or fails).
void DiscardUntilSilent(SerialPort& port, std::size_t limit)
{
    const auto start = std::chrono::steady_clock::now();
    try {
        // Probe has no command deadline, so this byte count is what ends the loop on a port that
        // never falls silent.
        for (std::size_t i = 0; i < limit; ++i)
            port.ReadByte();
    } catch (const SerialPortReadError&) {
    }
    ++statistics.drains;
    statistics.drainTime += std::chrono::steady_clock::now() - start;
}

// Asks one port to identify itself, on a port object that lives only for this call. An empty
// result means no usable answer; a refusal is filled in just when opening failed for a reason
// worth telling; a cancel leaves as an exception.
PortProbe Probe(const std::string& portName, const LinkTimeouts& timeouts,
                const std::shared_ptr<const PortInterrupt>& interrupt)
{
    try {
        SerialPort port(portName, 9600, 8, Parity::Even);
        port.WatchInterrupt(interrupt);
        SendText(port, "H");
        port.SetReadTimeout(timeouts.identifyMs);
        std::string line;
        for (;;) {
            const std::uint8_t byte = port.ReadByte();
            if (byte == LineFeed)
                break;
            if (byte != CarriageReturn)
                line += static_cast<char>(byte);
            // Carriage returns are not counted; the 257th stored character without a line feed
            // gives up on the port.
            if (line.size() > IdentificationLineLimit)
                return {};
        }
        if (line.find("QTR512") == std::string::npos)
            return {};
        port.SetReadTimeout(timeouts.drainMs);
        DiscardUntilSilent(port, ProbeDrainLimit);
        return {true, line, {}};
    } catch (const SerialPortOpenError& error) {
        if (!IsTellableRefusal(error.ErrorNumber()))
            return {};
        return {false, {}, DescribeRefusal(error.Path(), error.ErrorNumber())};
    } catch (const SerialPortInterruptedError&) {
        throw;
    } catch (const SerialPortError&) {
        return {};
    }
}

}  // namespace

ControllerLink::ControllerLink(const std::string& preferredPort, const LinkTimeouts& timeouts,
                               std::shared_ptr<PortInterrupt> interrupt)
    : timeouts_(timeouts), interrupt_(interrupt)
{
    std::vector<PortRefusal> refusals;
    auto probe = [&](const std::string& name) {
        PortProbe result = Probe(name, timeouts_, interrupt);
        if (result.refused)
            refusals.push_back(std::move(*result.refused));
        return result.answered;
    };
    // Every port refused is told in one message, with the advice once.
    auto notFound = [&] {
        const std::string reasons =
            refusals.empty() ? std::string() : PortRefusalsText(refusals, CurrentUserAccess());
        return ControllerError(HardwareNotFoundText + (reasons.empty() ? "" : "\n" + reasons));
    };
    try {
        std::string found;
        if (!preferredPort.empty() && probe(preferredPort)) {
            found = preferredPort;
        } else {
            std::vector<std::string> names;
            ListSerialPorts(names);
            for (const std::string& name : names) {
                if (probe(name)) {
                    found = name;
                    break;
                }
            }
        }
        // The ControllerError handler below rethrows this unchanged; it stands before the general
        // one, which would build the report a second time.
        if (found.empty())
            throw notFound();
        port_.emplace(found, 9600, 8, Parity::Even);
        port_->SetReadTimeout(timeouts_.workingMs);
        // Moved only here, after the last probe, because the probe lambda holds this pointer by
        // reference.
        port_->WatchInterrupt(std::move(interrupt));
        portName_ = found;
    } catch (const ControllerError&) {
        port_.reset();
        throw;
    } catch (const SerialPortInterruptedError&) {
        port_.reset();
        throw;
    } catch (const std::exception&) {
        // Every failure of the search, the port list's included, is the one report.
        port_.reset();
        throw notFound();
    }
}

bool ControllerLink::ProbePort(const std::string& portName, const LinkTimeouts& timeouts)
{
    return Probe(portName, timeouts, nullptr).answered;
}

PortProbe ControllerLink::IdentifyPort(const std::string& portName, const LinkTimeouts& timeouts)
{
    return Probe(portName, timeouts, nullptr);
}

SerialPort& ControllerLink::Port()
{
    if (!port_ || !port_->IsOpen())
        throw ControllerError(HardwareNotFoundText);
    return *port_;
}

void ControllerLink::Fail(const std::string& command)
{
    throw ControllerError("error: " + Windows1252ToUtf8(command));
}

void ControllerLink::SetWaitCheck(std::function<void()> check)
{
    Port().SetWaitCheck(std::move(check));
}

// Every byte of a command comes through here: a controller that keeps talking is stopped by
// the command's deadline, whatever it sends.
std::uint8_t ControllerLink::ReadByte()
{
    SerialPort& port = Port();
    // Silence is ended by the port's read time-out, endless talk by this deadline. It is tested
    // before the read, so the last read may run past it. The message shows whole seconds: 2500 ms
    // reads as 2 s.
    if (std::chrono::steady_clock::now() > commandDeadline_)
        throw ControllerError("el controlador no terminó la orden " + Windows1252ToUtf8(command_) +
                              " en " + std::to_string(commandLimitMs_ / 1000) + " s");
    return port.ReadByte();
}

void ControllerLink::StartCommand(const std::string& command, int limitMs)
{
    // The gate may throw, so it runs before any byte is sent and a cancel leaves the controller
    // between commands.
    if (commandGate_)
        commandGate_();
    command_ = command;
    commandLimitMs_ = limitMs > 0 ? limitMs : timeouts_.commandMs;
    // Set before Drain and SendLine, since both read through ReadByte. A limit of zero or less has
    // taken commandMs; a learning command brings its own, longer or shorter.
    commandDeadline_ =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(commandLimitMs_);
    // Late bytes of an earlier reply would otherwise be taken for this command's echo.
    Drain();
    SendLine(command);
}

// The endless loop is left by the read error that drainMs of silence raises. Bytes that keep
// coming run into ReadByte's deadline instead, and that ControllerError passes through to the
// caller.
void ControllerLink::Drain()
{
    SerialPort& port = Port();
    port.SetReadTimeout(timeouts_.drainMs);
    const auto start = std::chrono::steady_clock::now();
    try {
        for (;;)
            ReadByte();
    } catch (const SerialPortInterruptedError&) {
        // A cancel is not silence: it must end the command here, before its text is sent.
        throw;
    } catch (const SerialPortReadError&) {
    }
    ++statistics.drains;
    statistics.drainTime += std::chrono::steady_clock::now() - start;
    port.SetReadTimeout(timeouts_.workingMs);
}

std::string ControllerLink::ReadLine()
{
    std::string line;
    for (;;) {
        const std::uint8_t byte = ReadByte();
        if (byte == LineFeed)
            return line;
        // Dropped wherever it stands, so that a reply ending in carriage return and line feed
        // still compares equal to "ok".
        if (byte == CarriageReturn)
            continue;
        if (line.size() >= MaxReplyLineLength)
            throw ControllerError("error de protocolo: el controlador envió una línea de más de " +
                                  std::to_string(MaxReplyLineLength) + " caracteres (orden " +
                                  Windows1252ToUtf8(command_) + ")");
        line += static_cast<char>(byte);
    }
}

void ControllerLink::SendLine(const std::string& command)
{
    SendText(Port(), command);
    // The echo is dropped without being compared; left unread, Command would hand it over as the
    // first reply line.
    ReadLine();
}

// Appends to `lines` without clearing it, which lets ReadProgram gather several lists in one
// vector; lines received before a failure stay there. Blank lines and those starting with a dot
// are dropped and do not count towards MaxReplyBytes.
void ControllerLink::Command(const std::string& command, std::vector<std::string>& lines,
                             int limitMs)
{
    StartCommand(command, limitMs);
    std::size_t replyBytes = 0;
    for (;;) {
        std::string line = ReadLine();
        if (line == "ok")
            return;
        if (line == "?")
            Fail(command);
        if (!line.empty() && line.front() != '.') {
            replyBytes += line.size();
            if (replyBytes > MaxReplyBytes)
                throw ControllerError("error de protocolo: respuesta demasiado larga a la orden " +
                                      Windows1252ToUtf8(command));
            lines.push_back(std::move(line));
        }
    }
}

void ControllerLink::Erase()
{
    std::vector<std::string> ignored;
    Command("@", ignored);
}

// The line after a binary command announces the byte count: a word, then a decimal number.
std::size_t ControllerLink::ReadCount(const std::string& command)
{
    std::string header = ReadLine();
    for (char& c : header) {
        if (c == '\t')
            c = ' ';
    }
    const std::vector<std::string> words = SplitBySpaces(header);
    if (words.size() < 2 || words[1].empty() || words[1].front() < '0' || words[1].front() > '9')
        Fail(command);
    // Stops at the first character that is not a digit. A number too large for the type becomes
    // its maximum, which the limit in either caller refuses.
    return std::strtoull(words[1].c_str(), nullptr, 10);
}

std::vector<std::uint8_t> ControllerLink::ReadBinary(const std::string& command)
{
    StartCommand(command, 0);
    const std::size_t count = ReadCount(command);
    if (count > MaxReplyBytes)
        Fail(command);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(count);
    // Taken by count, not by line, since a code may contain the byte values that ReadLine treats
    // as line ends.
    for (std::size_t i = 0; i < count; ++i)
        bytes.push_back(ReadByte());
    for (int i = 0; i < 3; ++i)
        ReadLine();
    if (ReadLine() != "ok")
        Fail(command);
    return bytes;
}

void ControllerLink::WriteBinary(const std::string& command, const std::vector<std::uint8_t>& bytes)
{
    StartCommand(command, 0);
    const std::size_t count = ReadCount(command);
    // The controller says how many bytes it takes. If it asks for more than there are, the command
    // fails before any byte of the code goes out.
    if (count > bytes.size()) {
        Drain();
        Fail(command);
    }
    SerialPort& port = Port();
    auto acknowledged = [&] {
        if (IsAcknowledgement(ReadByte()))
            return;
        Drain();
        Fail(command);
    };
    // Keeps the longer cancel grace on until the method ends; the destructor takes it off on a
    // normal return and on a throw alike.
    struct InBlock {
        PortInterrupt* interrupt;
        explicit InBlock(PortInterrupt* watched) : interrupt(watched)
        {
            if (interrupt)
                interrupt->ExtendWhileInBlock(true, BlockGrace);
        }
        ~InBlock()
        {
            if (interrupt)
                interrupt->ExtendWhileInBlock(false, BlockGrace);
        }
    } inBlock{interrupt_.get()};
    std::size_t sent = 0;
    // Sends a whole block, then collects one acknowledgement for each of its bytes. A count of 70
    // goes as two blocks of 32, then six single bytes, each acknowledged before the next.
    for (; sent + BlockSize <= count; sent += BlockSize) {
        for (std::size_t i = 0; i < BlockSize; ++i)
            port.WriteByte(bytes[sent + i]);
        for (std::size_t i = 0; i < BlockSize; ++i)
            acknowledged();
    }
    for (; sent < count; ++sent) {
        port.WriteByte(bytes[sent]);
        acknowledged();
    }
    ReadLine();
    if (ReadLine() != "ok")
        Fail(command);
}

LinkStatistics ControllerLink::Statistics()
{
    return statistics;
}

}  // namespace tramelo
