/*
 * Keeps the simulated controller's contents, text lines grouped by their first letter and binary
 * slots by name, and optionally mirrors them in a text file. Construction sets the defaults and
 * then loads the file; later changes stay in memory and set a dirty flag until Save writes them
 * out. Store, Learn and Has rely on KeyOf to decide which line is meant. The file holds the lines
 * in the form the commands use, with slots as hex, so Load can pass ordinary lines straight to
 * Store.
 */
#include "tools/composer/qtr512-sim/sim_memory.h"

#include "suite/hex_digits.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace tramelo::sim {

namespace {

const char* const DefaultParameters[] = {
    "R HABILITADO N",
    "R INSTALACION -",
    "R SECTOR -",
    "R SSID -",
    "R WPA2 -",
    "R PORT 9835",
    "R DHCP N",
    "R IP 255.255.255.255",
    "R MASK 255.255.255.255",
    "R GATEWAY 255.255.255.255",
    "R DNS 255.255.255.255",
    "R PIN 0",
};

std::string FirstField(const std::string& text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return {};
    // Without a following space the length is far too large, and substr stops at the end of the
    // text.
    return text.substr(start, text.find(' ', start) - start);
}

// The key a line is stored under: "N5" for N5 ..., "V1" for V1 9600, "SSID" for R SSID x.
std::string KeyOf(const std::string& line)
{
    // Parameter lines all begin with the same letter, so the word after it tells them apart. A
    // bare R has an empty key, which Store refuses.
    if (!line.empty() && line.front() == 'R')
        return FirstField(line.substr(1));
    return FirstField(line);
}

}  // namespace

SimMemory::SimMemory(std::string path) : path_(std::move(path))
{
    Erase();
    // The defaults do not count as a change, so no file is created until something is altered.
    dirty_ = false;
    if (!path_.empty())
        Load();
}

std::vector<std::string>* SimMemory::Lines(char letter)
{
    // The cast gives back only the access that this non-const object already allows, and the
    // switch exists once.
    return const_cast<std::vector<std::string>*>(std::as_const(*this).Lines(letter));
}

const std::vector<std::string>* SimMemory::Lines(char letter) const
{
    switch (letter) {
        case 'B':
            return &buttons_;
        case 'M':
            return &macros_;
        case 'N':
            return &nec_;
        case 'S':
            return &serial_;
        case 'V':
            return &speeds_;
        case 'A':
            return &aliases_;
        case 'R':
            return &parameters_;
        default:
            return nullptr;
    }
}

void SimMemory::Erase()
{
    for (auto* lines : {&buttons_, &macros_, &nec_, &serial_, &speeds_, &aliases_})
        lines->clear();
    // The parameters go back to their defaults instead of being emptied, so listing R after an
    // erase still shows a full set.
    parameters_.assign(std::begin(DefaultParameters), std::end(DefaultParameters));
    slots_.clear();
    dirty_ = true;
}

bool SimMemory::Store(const std::string& line)
{
    std::vector<std::string>* lines = line.empty() ? nullptr : Lines(line.front());
    if (lines == nullptr || KeyOf(line).empty())
        return false;
    // Speeds and parameters have one line for a key: V1 19200 sent after V1 9600 takes over its
    // place in the list. Lines of the other letters are appended, so one sent twice is kept twice.
    if (line.front() == 'V' || line.front() == 'R') {
        for (std::string& existing : *lines) {
            if (KeyOf(existing) == KeyOf(line)) {
                existing = line;
                dirty_ = true;
                return true;
            }
        }
    }
    lines->push_back(line);
    dirty_ = true;
    return true;
}

void SimMemory::Learn(char letter, const std::string& number, const std::string& code)
{
    std::vector<std::string>& lines = letter == 'N' ? nec_ : aliases_;
    const std::string key = std::string(1, letter) + number;
    const std::string learnt = key + " " + code + (letter == 'N' ? " N 1" : "");
    dirty_ = true;
    for (std::string& existing : lines) {
        if (KeyOf(existing) != key)
            continue;
        if (letter == 'N') {
            // A known command keeps its repeat flag and frame count.
            const std::size_t codeStart = existing.find_first_not_of(' ', existing.find(' '));
            // In "N5 20DF10EF N 3" the code starts at index 3 and ends at 11, so " N 3" is kept
            // behind the new code. With no code, or nothing after it, codeEnd is npos and the
            // whole line is replaced by `learnt`.
            const std::size_t codeEnd =
                codeStart == std::string::npos ? codeStart : existing.find(' ', codeStart);
            if (codeEnd != std::string::npos) {
                existing = key + " " + code + existing.substr(codeEnd);
                return;
            }
        }
        existing = learnt;
        return;
    }
    lines.push_back(learnt);
}

std::vector<std::string> SimMemory::List(char letter) const
{
    const std::vector<std::string>* lines = Lines(letter);
    return lines != nullptr ? *lines : std::vector<std::string>{};
}

bool SimMemory::Has(char letter, const std::string& number) const
{
    // The first byte decides whether a slot counts as filled. An unknown name comes back from Slot
    // as all 0xFF and so counts as absent.
    if (letter == 'C')
        return Slot(number).front() != 0xFF;
    const std::vector<std::string>* lines = Lines(letter);
    if (lines == nullptr)
        return false;
    const std::string key = std::string(1, letter) + number;
    for (const std::string& line : *lines) {
        if (KeyOf(line) == key)
            return true;
    }
    return false;
}

std::vector<std::string> SimMemory::SlotNames() const
{
    std::vector<std::string> names;
    // The order is that in which the slots were first set, as SetSlot rewrites a known one in
    // place.
    for (const auto& slot : slots_)
        names.push_back(slot.first);
    return names;
}

SimMemory::Bytes SimMemory::Slot(const std::string& name) const
{
    for (const auto& slot : slots_) {
        if (slot.first == name)
            return slot.second;
    }
    return Bytes(RawSize, 0xFF);
}

void SimMemory::SetSlot(const std::string& name, Bytes bytes)
{
    dirty_ = true;
    for (auto& slot : slots_) {
        if (slot.first == name) {
            slot.second = std::move(bytes);
            return;
        }
    }
    slots_.emplace_back(name, std::move(bytes));
}

void SimMemory::Load()
{
    // A file that cannot be opened leaves the defaults in place, as on a first run with a new
    // path.
    std::ifstream file(path_, std::ios::binary);
    if (!file)
        return;
    // The parameters are left out on purpose of the merge: a key missing from the file keeps its
    // default, and one that is present replaces it through Store.
    for (auto* lines : {&buttons_, &macros_, &nec_, &serial_, &speeds_, &aliases_})
        lines->clear();
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        if (line.front() == 'C') {
            const std::size_t space = line.find(' ');
            if (space == std::string::npos)
                continue;
            Bytes bytes;
            // "C3 0AFF" sets slot 3 to the bytes 0A FF. A pair with an invalid digit becomes 0,
            // which keeps the later bytes at their positions, and a lone last digit is dropped.
            for (std::size_t i = space + 1; i + 1 < line.size(); i += 2) {
                const int high = suite::HexDigitValue(line[i]);
                const int low = suite::HexDigitValue(line[i + 1]);
                bytes.push_back(
                    static_cast<std::uint8_t>(high < 0 || low < 0 ? 0 : high * 16 + low));
            }
            SetSlot(line.substr(1, space - 1), std::move(bytes));
        } else {
            // The result is ignored, so a line with an unknown letter is skipped and loading goes
            // on.
            Store(line);
        }
    }
    // Store and SetSlot have set the flag along the way, but loading is not a change to write
    // back.
    dirty_ = false;
}

void SimMemory::Save()
{
    if (path_.empty() || !dirty_)
        return;
    // The data is written beside the real file and renamed over it, so a failed write leaves the
    // previous file as it was. On failure the flag stays set, and the next call tries again.
    const std::string temporary = path_ + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        auto write = [&](const std::vector<std::string>& lines) {
            for (const std::string& line : lines)
                file << line << '\n';
        };
        write(buttons_);
        write(macros_);
        write(nec_);
        for (const auto& [name, bytes] : slots_) {
            file << 'C' << name << ' ';
            char pair[3];
            for (const std::uint8_t byte : bytes) {
                std::snprintf(pair, sizeof pair, "%02X", byte);
                file << pair;
            }
            file << '\n';
        }
        write(serial_);
        write(speeds_);
        write(aliases_);
        write(parameters_);
        // Flushing here makes a full disk show in the stream's state before the rename; the end of
        // the block then closes the file.
        file.flush();
        if (!file) {
            std::cerr << "qtr512-sim: cannot write " << temporary << '\n';
            return;
        }
    }
    if (std::rename(temporary.c_str(), path_.c_str()) != 0) {
        std::perror(("qtr512-sim: rename " + temporary).c_str());
        return;
    }
    dirty_ = false;
}

}  // namespace tramelo::sim
