/*
 * Turns the byte stream from the line into commands ended by a carriage return, and answers them
 * from the memory. Run gathers the bytes and hands a complete command to Handle, which first tries
 * the configured faults and then matches the command forms in order. ReceiveSlot reads the line
 * itself, so the data bytes of a transfer never pass through Run. A fault that fires is switched
 * off in the shared options unless repetition is asked for, so a host that tries again no longer
 * meets it.
 */
#include "tools/composer/qtr512-sim/sim_controller.h"

#include <cstdio>
#include <iostream>

namespace tramelo::sim {

namespace {

constexpr const char* Identification = "QTR512 2012.02.07";
constexpr std::size_t BlockSize = 32;
constexpr std::size_t CommandLimit = 4096;
constexpr int IdleSaveMs = 200;
constexpr int ProgressEveryMs = 100;

std::string Hex8(unsigned value)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

std::vector<std::string> Fields(const std::string& text)
{
    std::vector<std::string> fields;
    std::size_t position = 0;
    while ((position = text.find_first_not_of(' ', position)) != std::string::npos) {
        const std::size_t end = text.find(' ', position);
        // For the last field `end` is npos: substr then stops at the end of the text, and the next
        // search, starting from npos, ends the loop.
        fields.push_back(text.substr(position, end - position));
        position = end;
    }
    return fields;
}

}  // namespace

SimController::SimController(SimOptions& options, SimLine& line, SimMemory& memory)
    : options_(options), line_(line), memory_(memory)
{}

void SimController::Run(const volatile std::sig_atomic_t& stop)
{
    stop_ = &stop;
    std::string command;
    while (stop == 0) {
        const std::optional<std::uint8_t> byte = line_.Receive(IdleSaveMs);
        // A quiet line is the moment to save: 200 ms have passed without a byte, and Save returns
        // at once when nothing has changed.
        if (!byte) {
            memory_.Save();
            continue;
        }
        // Bytes are still taken off the line, so the host can go on sending but gets no answer.
        if (options_.silent)
            continue;
        // Line feeds are dropped, so CR LF ends one command rather than two. Bytes past the 4096th
        // are dropped as well, and the shortened command is still handled at the carriage return.
        if (*byte == '\r') {
            Handle(command);
            command.clear();
        } else if (*byte != '\n' && command.size() < CommandLimit) {
            command += static_cast<char>(*byte);
        }
    }
    memory_.Save();
}

// The first matching pattern decides. Without `repeat` it is erased, so a pattern listed twice
// fires for two commands; the erase invalidates the iterator, which is why the method returns
// right after it.
bool SimController::Fires(std::vector<std::string>& patterns, const std::string& command)
{
    for (auto pattern = patterns.begin(); pattern != patterns.end(); ++pattern) {
        if (!CommandMatches(*pattern, command))
            continue;
        if (!options_.repeat)
            patterns.erase(pattern);
        return true;
    }
    return false;
}

// A fault set at data byte `position` of a transfer (1 = first) fires when `count` bytes
// have been taken.
bool SimController::FiresAt(long& position, long count)
{
    // Zero means that no fault is set, which is also how a fault that has fired is switched off
    // below.
    if (position == 0 || position != count)
        return false;
    if (!options_.repeat)
        position = 0;
    return true;
}

void SimController::Reply(const std::string& text)
{
    if (options_.delayMs > 0)
        line_.Wait(std::chrono::milliseconds(options_.delayMs));
    line_.Send(text + "\r\n");
}

void SimController::Echo(const std::string& command)
{
    line_.Send(command + "\r\n");
}

// Fills the time with a dot after each step: 250 ms gives waits of 100, 100 and 50 ms and three
// dots. A configured reply delay comes on top of each step.
void SimController::Progress(int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += ProgressEveryMs) {
        line_.Wait(std::chrono::milliseconds(std::min(ProgressEveryMs, milliseconds - waited)));
        Reply(".");
    }
}

void SimController::Handle(const std::string& command)
{
    if (options_.verbose)
        std::cerr << "qtr512-sim: < " << command << '\n';
    // Tested before H and before the echo, so a silenced command gets no bytes back and even the
    // identification can be withheld. The faults tested after the echo cannot affect H.
    if (Fires(options_.silentOn, command))
        return;
    if (command == "H") {
        // The identification comes from the firmware at once, also from a slow controller.
        line_.Send(std::string(Identification) + "\r\nok\r\n");
        return;
    }
    Echo(command);
    if (Fires(options_.refuse, command)) {
        Reply("?");
        return;
    }
    if (Fires(options_.floodOn, command)) {
        Flood(std::string(64, 'x'));
        return;
    }
    if (Fires(options_.chatterOn, command)) {
        Flood(". ocupado\r\n");
        return;
    }
    const std::vector<std::string> fields = Fields(command);
    const char letter = command.empty() ? '\0' : command.front();
    const std::string rest = command.empty() ? std::string() : command.substr(1);

    if (command == "@") {
        Progress(options_.eraseMs);
        memory_.Erase();
        Reply("ok");
    } else if (command == "X") {
        const std::vector<std::string> names = memory_.SlotNames();
        // Ten names to a line: 23 slots give lines of 10, 10 and 3 names.
        for (std::size_t i = 0; i < names.size(); i += 10) {
            std::string reply;
            for (std::size_t j = i; j < names.size() && j < i + 10; ++j)
                reply += (j > i ? " " : "") + names[j];
            Reply(reply);
        }
        Reply("ok");
    } else if (letter == 'U' && !rest.empty() && rest.find(' ') == std::string::npos) {
        SendSlot(rest);
    } else if (letter == 'D' && !rest.empty() && rest.find(' ') == std::string::npos) {
        ReceiveSlot(rest);
    } else if (letter == 'T' && fields.size() == 2 && fields[0] == "T" && fields[1].size() > 1) {
        Reply(". probando " + fields[1]);
        Reply(memory_.Has(fields[1].front(), fields[1].substr(1)) ? "ok" : "?");
    } else if ((letter == 'N' || letter == 'A') && fields.size() == 2 && fields[1] == "L") {
        // Matched before the Store branch below, which would otherwise keep "N5 L" as an ordinary
        // line.
        LearnCode(letter, fields[0].substr(1));
    } else if (letter == 'C' && fields.size() == 1 && rest.size() > 0) {
        LearnCode(letter, rest);
    } else if (command.size() == 1 && std::string("BMNSVAR").find(letter) != std::string::npos) {
        // A bare letter lists its lines. This also has to precede Store, which would add a bare N
        // to the list as a line of its own.
        for (const std::string& stored : memory_.List(letter))
            Reply(stored);
        Reply("ok");
    } else if (std::string("BMNSVAR").find(letter) != std::string::npos && memory_.Store(command)) {
        Reply("ok");
    } else {
        Reply("?");
    }
}

void SimController::SendSlot(const std::string& name)
{
    // An unknown name is not refused: it is sent as a blank slot, all 0xFF.
    const SimMemory::Bytes bytes = memory_.Slot(name);
    unsigned sum = 0;
    std::string data;
    for (const std::uint8_t byte : bytes) {
        data += static_cast<char>(byte);
        sum += byte;
    }
    Reply("BYTES " + std::to_string(bytes.size()));
    line_.Send(data);
    // Ends the line after the raw bytes, so that CHK starts on a new one.
    Reply("");
    // The low 16 bits of the byte sum as four digits: a sum of 0x1FE gives 000001FE, of which
    // substr keeps 01FE.
    Reply("CHK " + Hex8(sum & 0xFFFF).substr(4));
    Reply("END");
    Reply("ok");
}

// Takes the announced number of bytes and acknowledges them one at a time. The slot is set after
// the last byte, so a timeout, a hang-up or a refused byte leaves its old contents in place.
void SimController::ReceiveSlot(const std::string& name)
{
    const long count =
        options_.announce > 0 ? options_.announce : static_cast<long>(SimMemory::RawSize);
    Reply("BYTES " + std::to_string(count));
    SimMemory::Bytes bytes;
    unsigned sum = 0;
    while (static_cast<long>(bytes.size()) < count) {
        const std::optional<std::uint8_t> byte = line_.Receive(options_.byteTimeoutMs);
        if (!byte) {
            if (options_.verbose)
                std::cerr << "qtr512-sim: binary write D" << name << " abandoned after "
                          << bytes.size() << " bytes\n";
            Reply("?");  // the host stopped sending: the transfer is abandoned
            return;
        }
        bytes.push_back(*byte);
        sum += *byte;
        const long taken = static_cast<long>(bytes.size());
        // Checked before the acknowledgement, so the byte that triggers the hang-up gets no
        // answer.
        if (FiresAt(options_.hangUpAfter, taken)) {
            if (options_.verbose)
                std::cerr << "qtr512-sim: hanging up after " << taken << " bytes\n";
            line_.HangUp();
            return;
        }
        if (FiresAt(options_.badAck, taken)) {
            line_.Send("x");
            // A refused byte ends the transfer; the rest of the block is not data any more.
            line_.DiscardUntilQuiet(50);
            return;
        }
        // Bytes 32, 64, 96 and so on are answered with a slash, the others with a dot.
        line_.Send(bytes.size() % BlockSize == 0 ? "/" : ".");
    }
    // The announced count may differ from the slot size: a short transfer is filled up with 0xFF
    // and a long one is cut. The checksum still covers exactly the bytes received.
    bytes.resize(SimMemory::RawSize, 0xFF);
    memory_.SetSlot(name, std::move(bytes));
    Reply("CHK " + Hex8(sum & 0xFFFF).substr(4));
    Reply("ok");
}

// A controller gone wrong keeps talking; it comes back to its senses when the host sends again
// (a new search after the host gave up) or the simulator is stopped.
void SimController::Flood(const std::string& unit)
{
    // HasInput leaves the byte queued, so it becomes the start of the next command in Run. When
    // the line takes no more, the longer wait keeps the loop from spinning.
    while (*stop_ == 0 && !line_.HasInput(1)) {
        if (!line_.SendWithoutWaiting(unit))
            line_.HasInput(10);
    }
}

// A code "recorded from a remote control" appears after the learning time; NEC codes are
// well formed (address, its complement, command, its complement).
void SimController::LearnCode(char letter, const std::string& number)
{
    Progress(options_.learnMs);
    // The counter makes repeated learning give different codes. The first one, for a one-character
    // number, is 37 + 11 = 48 = 0x30, which the NEC form below turns into 20DF30CF.
    const unsigned command = (++learnt_ * 37u + static_cast<unsigned>(number.size()) * 11u) & 0xFFu;
    if (letter == 'C') {
        SimMemory::Bytes bytes(SimMemory::RawSize);
        // The values stay below 0xF0, so the first byte is never 0xFF and a T command finds the
        // learnt slot filled.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>((i * 7 + command) % 0xF0);
        memory_.SetSlot(number, std::move(bytes));
    } else {
        memory_.Learn(letter, number, Hex8(0x20DF0000u | (command << 8) | (~command & 0xFFu)));
    }
    Reply("ok");
}

}  // namespace tramelo::sim
