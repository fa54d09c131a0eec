#pragma once
// The simulated controller's program memory: the text lists, the remote parameters and the
// raw infrared slots. Kept in a file (controller-form program lines, raw slots as "C" lines)
// when one is given.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tramelo::sim {

class SimMemory {
public:
    using Bytes = std::vector<std::uint8_t>;
    static constexpr std::size_t RawSize = 512;

    explicit SimMemory(std::string path);

    /// Empties every list and slot; the remote parameters return to their defaults.
    void Erase();
    /// Stores one program line (B, M, N, S, A appended; V and R replace their port or name).
    /// False for a line the controller does not keep.
    bool Store(const std::string& line);
    /// Sets the code of a learnt NEC command or alias (letter 'N' or 'A').
    void Learn(char letter, const std::string& number, const std::string& code);
    std::vector<std::string> List(char letter) const;
    bool Has(char letter, const std::string& number) const;

    std::vector<std::string> SlotNames() const;
    /// The slot's bytes, all 0xFF for a slot never written.
    Bytes Slot(const std::string& name) const;
    void SetSlot(const std::string& name, Bytes bytes);

    /// Writes the file when something changed since the last save (atomically).
    void Save();

private:
    void Load();
    std::vector<std::string>* Lines(char letter);
    const std::vector<std::string>* Lines(char letter) const;

    std::string path_;
    bool dirty_ = false;
    std::vector<std::string> buttons_, macros_, nec_, serial_, speeds_, aliases_, parameters_;
    std::vector<std::pair<std::string, Bytes>> slots_;
};

}  // namespace tramelo::sim
