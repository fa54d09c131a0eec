#include "composer/link/controller.h"

#include <cstdio>

#include "composer/link/controller_error.h"
#include "composer/model/program_comparison.h"
#include "composer/model/program_line.h"
#include "composer/model/raw_record.h"
#include "composer/model/text_encoding.h"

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

Controller::Controller(ControllerUi& ui, LinkTimeouts timeouts) : ui_(ui), timeouts_(timeouts) {}

void Controller::SetProgramSource(std::function<std::vector<std::string>()> source)
{
    programSource_ = std::move(source);
}

std::string Controller::FindController()
{
    try {
        ControllerLink link("", timeouts_);
        lastPort_ = link.PortName();
    } catch (const ControllerError&) {
        lastPort_.clear();
    }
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
ControllerLink Controller::OpenLink()
{
    ui_.StopIfCancelled();
    ControllerLink link(lastPort_.empty() ? std::string(DefaultPreferredPort) : lastPort_,
                        timeouts_, interrupt_);
    lastPort_ = link.PortName();
    link.SetCommandGate([this] { ui_.StopIfCancelled(); });
    return link;
}

// Runs one operation; links and notices created inside it are gone before the error shows.
// A cancel reaches the port at once through the watch, whatever the controller does.
template <typename Operation>
bool Controller::Guard(Operation operation)
{
    cutShort_ = false;
    interrupt_ = std::make_shared<PortInterrupt>();
    const auto watch =
        ui_.WatchCancel([interrupt = interrupt_] { interrupt->Request(CancelGrace); });
    try {
        operation();
        return true;
    } catch (const ControllerError& error) {
        ui_.ShowError(error.what());
    } catch (const SerialPortInterruptedError& error) {
        cutShort_ = true;
        ui_.StopIfCancelled();
        ui_.ShowError(SerialFailureText(error));
    } catch (const SerialPortError& error) {
        // The port went silent or away after the link was open: the operation ends, the
        // link is already closed, the next operation searches again.
        ui_.ShowError(SerialFailureText(error));
    }
    return false;
}

bool Controller::WriteProgram(const std::vector<std::string>& lines)
{
    lastImage_.clear();
    return Guard([&] {
        ControllerLink link = OpenLink();
        // A cancel during the search leaves the controller untouched; from here on it may be
        // erased, and a cancel is reported as an incomplete program.
        ui_.StopIfCancelled();
        std::vector<std::string> ignored;
        {
            const auto busy = ui_.ShowBusy("Borrando (puede tardar hasta 20 seg)");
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
        ui_.ShowWorkDone(0, doneMs.back());
        ui_.ShowProgress(0, lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            auto busy = ui_.ShowBusy(Windows1252ToUtf8(line.substr(0, BusyLineLength)));
            if (StartsWith(line, 'C')) {
                try {
                    const RawRecord record = RawRecordToBytes(line);
                    link.WriteBinary("D" + record.name, record.bytes);
                } catch (const RawRecordError& error) {
                    // A refused raw line costs only itself; the write goes on.
                    busy.reset();
                    ui_.ShowError(error.what());  // already UTF-8
                }
            } else if (IsWifiLine(line)) {
                // WiFi stays off while the program is written; switched on at the end.
                enableWifi = line.find_first_of("Yy") != std::string::npos;
            } else {
                link.Command(line, ignored);
            }
            ui_.ShowWorkDone(doneMs[i + 1], doneMs.back());
            ui_.ShowProgress(i + 1, lines.size());
        }
        lastImage_ = lines;
        incompleteProgram_ = false;
        if (enableWifi) {
            const auto busy = ui_.ShowBusy("Habilitando WIFI");
            link.Command("R HABILITADO Y", ignored);
        }
    });
}

bool Controller::ReadProgram(std::vector<std::string>& lines)
{
    lastImage_.clear();
    return Guard([&] {
        const auto busy = ui_.ShowBusy("Leyendo QTR. . .");
        ControllerLink link = OpenLink();
        std::vector<std::string> collected;
        // Seven lists and the raw slots; until the controller names its slots, as many as a
        // controller without the slot list has.
        const std::uint64_t listMs = CostMs(timeouts_, ListReplyBytes);
        const std::uint64_t slotMs = CostMs(timeouts_, RawCodeBytes + 32);
        std::size_t slots = FallbackRawSlots;
        std::size_t done = 0;
        std::size_t slotsDone = 0;
        auto report = [&] {
            ui_.ShowWorkDone((done - slotsDone) * listMs + slotsDone * slotMs,
                             7 * listMs + slots * slotMs);
            ui_.ShowProgress(done, 7 + slots);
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
        lines.insert(lines.end(), read.begin(), read.end());
        lastImage_ = std::move(read);
    });
}

bool Controller::TestLine(const std::string& text)
{
    return TestLine(programSource_ ? programSource_() : std::vector<std::string>{}, text);
}

bool Controller::TestLine(const std::vector<std::string>& program, const std::string& text)
{
    if (program != lastImage_) {
        const auto busy = ui_.ShowBusy("Grabando QTR . . .");
        if (!WriteProgram(program))
            return false;
    }
    return Guard([&] {
        const auto busy = ui_.ShowBusy("Probando . . .");
        ControllerLink link = OpenLink();
        std::vector<std::string> ignored;
        link.Command("T " + text, ignored);
    });
}

bool Controller::SendAndWait(const std::string& text)
{
    return Guard([&] {
        ControllerLink link = OpenLink();
        const auto busy = ui_.ShowBusy("Esperando . . .");
        // The controller waits for a key of the remote: the user may give up at any moment,
        // and nothing is half sent while the reply is awaited.
        link.SetWaitCheck([this] { ui_.StopIfCancelled(); });
        std::vector<std::string> ignored;
        link.Command(text, ignored, timeouts_.learnMs);
    });
}

bool Controller::ReadList(const std::string& text, std::vector<std::string>& lines)
{
    return Guard([&] {
        ControllerLink link = OpenLink();
        std::vector<std::string> collected;
        if (StartsWith(text, 'C'))
            ReadRawRecords(link, collected);
        else
            link.Command(text, collected);
        lines.insert(lines.end(), collected.begin(), collected.end());
    });
}

std::string Controller::ReadRawCode(const std::string& name)
{
    std::string record;
    Guard([&] {
        ControllerLink link = OpenLink();
        const std::vector<std::uint8_t> bytes = link.ReadBinary("U" + name);
        if (!IsEmptySlot(bytes))
            record = RawRecordText(name, bytes);
    });
    return record;
}

std::vector<std::string> Controller::ReadRawNames(ControllerLink& link)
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

void Controller::ReadRawRecords(ControllerLink& link, std::vector<std::string>& lines,
                                const std::function<void(std::size_t, std::size_t)>& progress)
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

}  // namespace tramelo
