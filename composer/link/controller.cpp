#include "composer/link/controller.h"

#include "composer/link/controller_error.h"
#include "composer/model/program_comparison.h"
#include "composer/model/program_line.h"
#include "composer/model/raw_record.h"
#include "composer/model/text_encoding.h"

#include <cstdio>
#include <functional>

namespace tramelo {

namespace {

constexpr std::size_t BusyLineLength = 32;
constexpr int FallbackRawSlots = 30;
// A cancel first waits this long for the operation to stop at its next whole command, which
// leaves the controller between commands; then it stops the port's reads and writes.
constexpr std::chrono::milliseconds CancelGrace{800};

bool StartsWith(const std::string& text, char letter)
{
    return !text.empty() && text.front() == letter;
}

// What a command costs in time, for the gauge and the time left: the silence awaited before
// it, then its bytes both ways at 9600 baud with parity (11 bits, about 1.15 ms a byte). A text
// line goes out and comes back as its echo, then "ok"; a raw code is 512 bytes, each
// acknowledged. A list's reply is not known in advance and counts as a few lines.
constexpr double ByteMs = 11.0 * 1000.0 / 9600.0;
constexpr std::size_t RawCodeBytes = 512;
constexpr std::size_t ListReplyBytes = 160;

std::uint64_t CostMs(const LinkTimeouts& timeouts, std::size_t bytes)
{
    return std::uint64_t(timeouts.drainMs) + std::uint64_t(double(bytes) * ByteMs + 0.5);
}

std::uint64_t WriteCostMs(const LinkTimeouts& timeouts, const std::string& line, bool raw)
{
    const std::size_t name = std::min<std::size_t>(line.find(' '), line.size());
    if (raw)
        return CostMs(timeouts, 2 * (name + 1) + 16 + 2 * RawCodeBytes + 8);
    return CostMs(timeouts, 2 * (line.size() + 1) + 3);
}

// A raw slot whose first byte is 0xFF holds no code (nor does an empty answer).
bool IsEmptySlot(const std::vector<std::uint8_t>& bytes)
{
    return bytes.empty() || bytes.front() == 0xFF;
}

std::string RawRecordText(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    std::string record = "C" + name + " ";
    record.reserve(record.size() + bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", byte);
        record += pair;
    }
    return record;
}

// The WiFi switch is the HABILITADO parameter's own line. Another parameter's value may hold
// the word (a network named after it) and is sent like any other line.
bool IsWifiLine(const std::string& line)
{
    if (!StartsWith(line, 'R'))
        return false;
    const std::vector<std::string> fields = SplitBySpaces(std::string_view(line).substr(1));
    return !fields.empty() && fields.front() == "HABILITADO";
}

void StopIfCancelled(const suite::CancelToken& cancel)
{
    if (cancel.IsCancelled())
        throw suite::OperationCancelled();
}

std::vector<std::string> ReadRawNames(ControllerLink& link)
{
    std::vector<std::string> replies;
    try {
        link.Command("X", replies);
    } catch (const ControllerError&) {
        // A controller without the slot list has the numbered slots.
        std::vector<std::string> numbered;
        for (int slot = 1; slot <= FallbackRawSlots; ++slot)
            numbered.push_back(std::to_string(slot));
        return numbered;
    }
    std::vector<std::string> names;
    for (const std::string& reply : replies) {
        for (std::string& name : SplitBySpaces(reply))
            names.push_back(std::move(name));
    }
    return names;
}

void ReadRawRecords(ControllerLink& link, std::vector<std::string>& lines,
                    const std::function<void(std::size_t done, std::size_t total)>& progress = {})
{
    const std::vector<std::string> names = ReadRawNames(link);
    if (progress)
        progress(0, names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::vector<std::uint8_t> bytes = link.ReadBinary("U" + names[i]);
        if (!IsEmptySlot(bytes))
            lines.push_back(RawRecordText(names[i], bytes));
        if (progress)
            progress(i + 1, names.size());
    }
}

}  // namespace

std::string SerialFailureText(const std::exception& error)
{
    const std::string what = error.what();
    if (what == "timeout")
        return "el controlador no responde (timeout)";
    if (what == "read port error")
        return "se perdió la comunicación con el controlador (read port error)";
    if (what == "write port error")
        return "no se pudo enviar al controlador (write port error)";
    if (what == "parity error")
        return "error de paridad en la línea serie";
    return "error del puerto serie (" + what + ")";
}

Controller::Controller(LinkTimeouts timeouts) : timeouts_(timeouts) {}

std::string Controller::FindController(suite::CancelToken& cancel, suite::ProgressSink& progress)
{
    ControllerProgress reporter(ControllerOperation::Search, progress);
    const ControllerProgress::Step step(reporter, "Buscando el controlador...");
    // Probes are short: a cancel stops the search at once.
    const auto interrupt = std::make_shared<PortInterrupt>();
    const suite::CancelToken::ScopedWaker waker(
        cancel, [interrupt] { interrupt->Request(std::chrono::milliseconds(0)); });
    StopIfCancelled(cancel);
    lastPort_.clear();
    try {
        ControllerLink link("", timeouts_, interrupt);
        lastPort_ = link.PortName();
    } catch (const ControllerError&) {
    } catch (const SerialPortInterruptedError&) {
        throw suite::OperationCancelled();
    }
    reporter.Finished();
    return lastPort_;
}

void Controller::SetTimeouts(const LinkTimeouts& timeouts)
{
    timeouts_ = timeouts;
    lastImage_.clear();
    lastPort_.clear();
}

// The port that answered last is probed first; the search of every port stays the fallback.
// A cancel is honoured before the search and between whole commands.
ControllerLink Controller::OpenLink(suite::CancelToken& cancel)
{
    StopIfCancelled(cancel);
    ControllerLink link(lastPort_.empty() ? std::string(DefaultPreferredPort) : lastPort_,
                        timeouts_, interrupt_);
    lastPort_ = link.PortName();
    link.SetCommandGate([&cancel] { StopIfCancelled(cancel); });
    return link;
}

// Runs one operation; its links are closed before its error leaves. A cancel reaches the port
// at once through the token's waker, whatever the controller does. Serial failures after the
// link was open become the user's text. What the operation left is told of it alone.
template <typename Operation>
auto Controller::Guard(suite::CancelToken& cancel, Operation operation)
{
    cutShort_ = false;
    incompleteProgram_ = false;
    interrupt_ = std::make_shared<PortInterrupt>();
    const suite::CancelToken::ScopedWaker waker(
        cancel, [interrupt = interrupt_] { interrupt->Request(CancelGrace); });
    try {
        return operation();
    } catch (const SerialPortInterruptedError& error) {
        cutShort_ = true;
        StopIfCancelled(cancel);
        throw ControllerError(SerialFailureText(error));
    } catch (const SerialPortError& error) {
        // The port went silent or away after the link was open: the operation ends, the
        // link is already closed, the next operation searches again.
        throw ControllerError(SerialFailureText(error));
    }
}

ProgramWrite Controller::WriteProgram(const std::vector<std::string>& lines,
                                      suite::CancelToken& cancel, suite::ProgressSink& progress)
{
    ControllerProgress reporter(ControllerOperation::Write, progress);
    return Guard(cancel, [&] { return Write(lines, cancel, reporter); });
}

ProgramWrite Controller::Write(const std::vector<std::string>& lines, suite::CancelToken& cancel,
                               ControllerProgress& progress)
{
    using Step = ControllerProgress::Step;
    lastImage_.clear();
    ControllerLink link = OpenLink(cancel);
    // A cancel during the search leaves the controller untouched; from here on it may be
    // erased, and whatever stops the write leaves an incomplete program.
    StopIfCancelled(cancel);
    std::vector<std::string> ignored;
    {
        const Step erasing(progress, "Borrando (puede tardar hasta 20 seg)");
        incompleteProgram_ = true;
        link.Erase();
    }
    link.Command("R HABILITADO N", ignored);
    bool enableWifi = false;
    std::vector<std::uint64_t> doneMs{0};
    for (const std::string& line : lines)
        doneMs.push_back(
            doneMs.back() +
            (IsWifiLine(line) ? 0 : WriteCostMs(timeouts_, line, StartsWith(line, 'C'))));
    progress.Count(0, lines.size(), 0, doneMs.back());
    ProgramWrite written;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        {
            const Step sending(progress, Windows1252ToUtf8(line.substr(0, BusyLineLength)));
            if (StartsWith(line, 'C')) {
                try {
                    const RawRecord record = RawRecordToBytes(line);
                    link.WriteBinary("D" + record.name, record.bytes);
                } catch (const RawRecordError& error) {
                    // A refused raw line costs only itself; the write goes on.
                    written.skippedLines.push_back(error.what());  // already UTF-8
                }
            } else if (IsWifiLine(line)) {
                // WiFi stays off while the program is written; switched on at the end.
                enableWifi = line.find_first_of("Yy") != std::string::npos;
            } else {
                link.Command(line, ignored);
            }
        }
        // Counted once the line's step has ended: the count of the next line is never shown
        // beside the line just sent.
        progress.Count(i + 1, lines.size(), doneMs[i + 1], doneMs.back());
    }
    lastImage_ = lines;
    incompleteProgram_ = false;
    if (enableWifi) {
        const Step enabling(progress, "Habilitando WIFI");
        link.Command("R HABILITADO Y", ignored);
    }
    return written;
}

std::vector<std::string> Controller::ReadProgram(suite::CancelToken& cancel,
                                                 suite::ProgressSink& progress)
{
    ControllerProgress reporter(ControllerOperation::Read, progress);
    return Guard(cancel, [&] {
        lastImage_.clear();
        const ControllerProgress::Step reading(reporter, "Leyendo QTR. . .");
        ControllerLink link = OpenLink(cancel);
        std::vector<std::string> collected;
        // Seven lists and the raw slots; until the controller names its slots, as many as a
        // controller without the slot list has.
        const std::uint64_t listMs = CostMs(timeouts_, ListReplyBytes);
        const std::uint64_t slotMs = CostMs(timeouts_, RawCodeBytes + 32);
        std::size_t slots = FallbackRawSlots;
        std::size_t done = 0;
        std::size_t slotsDone = 0;
        auto report = [&] {
            reporter.Count(done, 7 + slots, (done - slotsDone) * listMs + slotsDone * slotMs,
                           7 * listMs + slots * slotMs);
        };
        auto list = [&](const char* command) {
            link.Command(command, collected);
            ++done;
            report();
        };
        report();
        list("B");
        list("M");
        list("N");
        const std::size_t before = done;
        ReadRawRecords(link, collected, [&](std::size_t slot, std::size_t slotCount) {
            slots = slotCount;
            slotsDone = slot;
            done = before + slot;
            report();
        });
        list("S");
        list("V");
        list("A");
        list("R");

        std::vector<std::string> read;
        for (const std::string& line : collected) {
            std::string normalised = ReadBackLine(line);
            if (!normalised.empty())
                read.push_back(std::move(normalised));
        }
        lastImage_ = read;
        return read;
    });
}

ProgramWrite Controller::TestLine(const std::vector<std::string>& program, const std::string& text,
                                  suite::CancelToken& cancel, suite::ProgressSink& progress)
{
    ControllerProgress reporter(ControllerOperation::Test, progress);
    return Guard(cancel, [&] {
        ProgramWrite written;
        if (program != lastImage_) {
            const ControllerProgress::Step writing(reporter, "Grabando QTR . . .");
            written = Write(program, cancel, reporter);
        }
        const ControllerProgress::Step testing(reporter, "Probando . . .");
        ControllerLink link = OpenLink(cancel);
        std::vector<std::string> ignored;
        link.Command("T " + text, ignored);
        reporter.Finished();
        return written;
    });
}

void Controller::SendAndWait(const std::string& text, suite::CancelToken& cancel,
                             suite::ProgressSink& progress)
{
    ControllerProgress reporter(ControllerOperation::Learn, progress);
    Guard(cancel, [&] {
        ControllerLink link = OpenLink(cancel);
        const ControllerProgress::Step waiting(reporter, "Esperando . . .");
        // The controller waits for a key of the remote: the user may give up at any moment,
        // and nothing is half sent while the reply is awaited.
        link.SetWaitCheck([&cancel] { StopIfCancelled(cancel); });
        std::vector<std::string> ignored;
        link.Command(text, ignored, timeouts_.learnMs);
    });
}

// Fetching a learnt code is quick and tells nothing of its own: the learn's progress stays.
std::vector<std::string> Controller::ReadList(const std::string& text, suite::CancelToken& cancel,
                                              suite::ProgressSink&)
{
    return Guard(cancel, [&] {
        ControllerLink link = OpenLink(cancel);
        std::vector<std::string> collected;
        if (StartsWith(text, 'C'))
            ReadRawRecords(link, collected);
        else
            link.Command(text, collected);
        return collected;
    });
}

std::string Controller::ReadRawCode(const std::string& name, suite::CancelToken& cancel,
                                    suite::ProgressSink&)
{
    return Guard(cancel, [&] {
        ControllerLink link = OpenLink(cancel);
        const std::vector<std::uint8_t> bytes = link.ReadBinary("U" + name);
        return IsEmptySlot(bytes) ? std::string() : RawRecordText(name, bytes);
    });
}

}  // namespace tramelo
